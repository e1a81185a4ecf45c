// The connection handshake "conec": the school's data and the HTTP credentials.
#include "common/fields.h"
#include "protocol/command_family.h"
#include "protocol/server_core.h"
#include "storage/text_codec.h"

namespace vedaris {

namespace {

constexpr std::string_view kBellClient = "Zvon";

// CodOrg: the name's Windows-1251 bytes, each as two upper-case hexadecimal digits.
std::string CodOrg(std::string_view organization) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : utf8ToCp1251(organization)) {
        const auto value = static_cast<unsigned char>(byte);
        encoded += kHexDigits[value >> 4];
        encoded += kHexDigits[value & 0xF];
    }
    return encoded;
}

}  // namespace

void conec(ServerCore& core, const CommandLine& line, Reply& reply) {
    const auto& users = core.data.MasLogIn;
    // The bell client has no account; its add-notes flag is "0".
    std::string addNotes = "0";
    if (line.rol != kBellClient) {
        std::string payload = line.payload;
        const std::string login = takeField(payload, ";");
        const std::string password = takeField(payload, ";");
        const auto user = PoiskUser(users, login, password, line.rol);
        if (user < 0) {
            reply.soob("error");
            return;
        }
        if (users.MLlogIn[static_cast<std::size_t>(user)].MLlogIn[8] == kYes) addNotes.assign(1, '1');
    }
    const Settings& s = core.data.settings;
    std::string text = "conec";
    text.reserve(128);
    const std::string* const fields[] = {&s.sEdit9, &s.sEdit8, &s.sEdit1,  &s.sEdit2,  &s.sEdit3,
                                         &s.sEdit4, &s.sEdit5, &addNotes, &s.sEdit16, &s.sEdit10};
    for (const auto* field : fields) text += *field + "$";
    text += CodOrg(s.organizac) + "$";
    reply.soob(std::move(text));
}

}  // namespace vedaris
