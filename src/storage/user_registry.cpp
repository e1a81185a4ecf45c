#include "storage/user_registry.h"

#include "storage/atomic_file.h"
#include "storage/text_codec.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

// Position of each "$"-ended field of a line in the record: full name first, active flag second.
constexpr std::array<std::size_t, 9> kEntryOfField = {1, 0, 2, 3, 4, 5, 6, 7, 8};

TMassLogIn recordOfLine(std::string_view line) {
    TMassLogIn record;
    std::size_t field = 0;
    for (auto end = line.find('$'); end != std::string_view::npos && field < kEntryOfField.size();
         end = line.find('$')) {
        record.MLlogIn[kEntryOfField[field]] = std::string(line.substr(0, end));
        line.remove_prefix(end + 1);
        ++field;
    }
    // Surplus fields beyond the ninth are ignored, like any text after the last "$".
    // The flag is normalized when the line has one; a line of a full name alone leaves it empty.
    if (field >= 2 && record.MLlogIn[0] != "1") record.MLlogIn[0].assign(1, '0');
    return record;
}

}  // namespace

std::string_view roleNameOfCode(std::string_view code) {
    for (const auto& role : kRoles) {
        if (role.code == code) return role.name;
    }
    return {};
}

void LoadUser(TMasLogIn& table, const std::filesystem::path& usersFile) {
    for (const auto& line : readRecordLines(usersFile)) {
        if (line.find('$') == std::string::npos) continue;
        table.MLlogIn.push_back(recordOfLine(line));
        table.Count = static_cast<std::int32_t>(table.MLlogIn.size());
    }
}

std::string usersFileText(const TMasLogIn& table) {
    std::vector<std::string> lines;
    lines.reserve(table.MLlogIn.size());
    for (const auto& record : table.MLlogIn) {
        std::string line;
        for (const std::size_t entry : kEntryOfField) line += record.MLlogIn[entry] + "$";
        lines.push_back(std::move(line));
    }
    return encodeLines(lines);
}

void SaveUser(const TMasLogIn& table, const std::filesystem::path& usersFile) {
    writeFileAtomically(usersFile, usersFileText(table));
}

std::int32_t PoiskUser(const TMasLogIn& table, std::string_view login, std::string_view pas,
                       std::string_view rol0) {
    const auto roleName = roleNameOfCode(rol0);
    if (roleName.empty()) return -1;
    for (std::size_t i = 0; i < table.MLlogIn.size(); ++i) {
        const auto& entries = table.MLlogIn[i].MLlogIn;
        if (entries[4] == login && entries[5] == pas && entries[3] == roleName && entries[0] == "1")
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void masClear(TMasLogIn& table) {
    table.MLlogIn.clear();
    table.Count = 0;
}

}  // namespace vedaris
