#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The user table and users.ini. Callers hold the data lock, except at start-up before the
// services run.
namespace vedaris {

// One account: MLlogIn[0] active flag, [1] full name, [2] class, [3] role name, [4] login,
// [5] password, [6] may view announcements, [7] may add announcements, [8] may add notes.
struct TMassLogIn {
    std::array<std::string, 9> MLlogIn;
    std::int32_t Count = 0;  // kept for the record layout; nothing reads it
};

struct TMasLogIn {
    std::vector<TMassLogIn> MLlogIn;
    std::int32_t Count = 0;  // always MLlogIn.size()
};

struct Role {
    std::string_view name;
    std::string_view code;
};

// The seven roles in the order of the console's role list.
inline constexpr std::array<Role, 7> kRoles = {{
    {"Директор", "Dire"},
    {"Заместитель директора", "Zame"},
    {"Учитель", "Uhit"},
    {"Диспетчер", "Disp"},
    {"Родитель", "Rodi"},
    {"Ученик", "Uche"},
    {"Столовая", "Stol"},
}};

inline constexpr std::string_view kYes = "Да";

// Role name of a role code (exact match), or empty for an unknown code.
std::string_view roleNameOfCode(std::string_view code);

// Appends the records of users.ini to the table.
void LoadUser(TMasLogIn& table, const std::filesystem::path& usersFile);

// The file's content for the table: one "$"-separated line per record.
std::string usersFileText(const TMasLogIn& table);

// Replaces users.ini with the table; throws std::system_error on failure.
void SaveUser(const TMasLogIn& table, const std::filesystem::path& usersFile);

// Index of the first active record with this login, password and role code, or -1.
std::int32_t PoiskUser(const TMasLogIn& table, std::string_view login, std::string_view pas,
                       std::string_view rol0);

// Empties the table ("MasLogIn"); the console empties its list beside it.
void masClear(TMasLogIn& table);

}  // namespace vedaris
