// Announcements ("news") and notes ("zametki"): rights queries, posting and deleting records.
#include <array>
#include <string_view>

#include "common/fields.h"
#include "host/clock.h"
#include "host/random_source.h"
#include "host/server_log.h"
#include "protocol/command_family.h"
#include "protocol/record_file.h"
#include "protocol/server_core.h"
#include "storage/hex_codec.h"

namespace vedaris {

namespace {

// One of these colors is drawn at random for each posted record and stored as its last field.
constexpr std::array<std::string_view, 7> color = {"#ffB22222", "#ff008000", "#ffC71585",
                                                    "#ffFF8C00", "#ff6A5ACD", "#ffA0522D",
                                                    "#ff000080"};

// The sender of a command: login and password taken from the front of the payload and looked up
// with the command's role code; `rest` is the payload after them.
struct Sender {
    std::string login;
    std::string password;
    std::string rest;
    const TMassLogIn* user = nullptr;  // nobody when no active user matches
};

// The separator differs by command: ";" for the rights queries, simv for posting and deleting,
// whose payload fields are split by simv.
Sender takeSender(ServerCore& core, const CommandLine& line, std::string_view separator) {
    Sender sender;
    sender.rest = line.payload;
    sender.login = takeField(sender.rest, separator);
    sender.password = takeField(sender.rest, separator);
    const auto index = PoiskUser(core.data.MasLogIn, sender.login, sender.password, line.rol);
    if (index >= 0) sender.user = &core.data.MasLogIn.MLlogIn[static_cast<std::size_t>(index)];
    return sender;
}

// newsD and newsS start with "news"; zameD and zameS do not, so they are handled as notes.
bool isNews(const CommandLine& line) { return line.comanda.starts_with("news"); }

// The author block `dob`: pupils and parents are shown by role, then name and class; everyone
// else by name, then role.
std::string dob(const TMassLogIn& user) {
    const auto& e = user.MLlogIn;
    // Both forms end with simv, so the message text appended next starts its own field.
    if (e[3] == "Ученик" || e[3] == "Родитель")
        return e[3] + std::string(simv) + e[1] + " " + e[2] + std::string(simv);
    return e[1] + std::string(simv) + e[3] + std::string(simv);
}

void logIfOn(ServerCore& core, bool news, const CommandLine& line, const std::string& login,
             std::string_view what) {
    // Switch 1 covers announcements and switch 2 notes; with the switch off nothing is logged.
    if (!core.data.settings.CheckBox[news ? 1 : 2]) return;
    std::string text = ": " + login + " " + line.rol + " ";
    text += what;
    core.log.event(core.clock, text);
}

}  // namespace

void newsV(ServerCore& core, const CommandLine& line, Reply& reply) {
    const auto* user = takeSender(core, line, ";").user;
    // The rights answer needs entry 6 set; entry 7 then decides between newsV1 and newsV0.
    if (user == nullptr || user->MLlogIn[6] != kYes) return reply.soob("error");
    reply.soob(user->MLlogIn[7] == kYes ? "newsV1" : "newsV0");
}

void zameV(ServerCore& core, const CommandLine& line, Reply& reply) {
    const auto* user = takeSender(core, line, ";").user;
    // Notes have a single right, entry 8 of the user; anything else, including an unknown user,
    // answers error.
    reply.soob(user != nullptr && user->MLlogIn[8] == kYes ? "zameV1" : "error");
}

void postRecord(ServerCore& core, const CommandLine& line, Reply&) {
    const bool news = isNews(line);
    Sender sender = takeSender(core, line, simv);
    const auto* user = sender.user;
    // Posting needs entry 7 for announcements and entry 8 for notes; a sender without it gets no
    // reply and nothing is stored.
    if (user == nullptr || user->MLlogIn[news ? 7 : 8] != kYes) return;
    std::string& payload = sender.rest;
    takeField(payload, simv);  // soob_img: the image is not kept
    const auto now = core.clock.now();
    // Announcements are dated by the server; notes carry their own date as the next field of the
    // payload.
    const std::string dobD = news ? shortDate(now) : takeField(payload, simv);
    const std::string soob_text = takeField(payload, simv);
    const std::string dobT = longTime(now);

    std::string record;
    // Login and password are stored hex-encoded; DelNews matches the third field against the
    // encoded login.
    for (const std::string& field : {dobD, dobT, StrToHex(sender.login), StrToHex(sender.password)})
        record += field + std::string(simv);
    record += dob(*user);
    record += soob_text + std::string(simv);
    record += std::string(color[static_cast<std::size_t>(core.random.below(color.size()))]) +
              std::string(simv);
    DobObjav(core.dir, record, news ? "news" : "zametki");

    logIfOn(core, news, line, sender.login, news ? "добавление новости" : "добавление заметки");
    // Only announcements update the change stamps and rewrite info.ini; notes leave them
    // unchanged.
    if (news) {
        auto& stamps = core.data.stamps;
        stamps.inf_soob_dat = shortDate(now);
        stamps.inf_soob_tim = longTime(now);
        stamps.inf_soob_soob = longTime(now) + ": новое объявление от  " + user->MLlogIn[1];
        SaveInfo(stamps, core.dir);
    }
}

void deleteRecords(ServerCore& core, const CommandLine& line, Reply&) {
    const bool news = isNews(line);
    const Sender sender = takeSender(core, line, simv);
    // Deleting needs only a matching user, not a posting right; the records removed are limited to
    // that login's own.
    if (sender.user == nullptr) return;
    // The payload left after login and password is the record prefix to match.
    DelNews(core.dir, sender.login, sender.rest, news ? "news" : "zametki");
    logIfOn(core, news, line, sender.login,
            news ? "запрос на удаление новости" : "запрос на удаление заметки");
}

}  // namespace vedaris
