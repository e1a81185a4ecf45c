#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// Every setting of the server and the file setting.ini that keeps them.
namespace vedaris {

inline constexpr int kNoSelection = -1;

struct Settings {
    std::string sEdit9;   // latest client version
    std::string sEdit7;   // TCP port
    std::string sEdit8;   // HTTP port
    std::string sEdit1;   // file server port (only handed to clients)
    std::string sEdit2;   // telephone
    std::string sEdit3;   // web site
    std::string sEdit4;   // e-mail
    std::string sEdit5;   // VK page
    std::string sEdit16;  // HTTP login
    std::string sEdit10;  // HTTP password
    // CheckBox[1] to CheckBox[11] are the logging switches, [12] minimize at start, [13] to [16]
    // the retention switches, [17] autostart. Index 0 is unused.
    std::array<bool, 18> CheckBox{};
    // Selected 0-based position of the months lists ComboBox[1] to ComboBox[3], kNoSelection
    // when none; the number of months is the position plus one.
    std::array<int, 4> ComboBox{kNoSelection, kNoSelection, kNoSelection, kNoSelection};
    std::string organizac;  // organization name
};

// Number of items of each months list: ComboBox1 "1" to "6", the other two "1" to "12".
inline constexpr std::array<int, 4> kMonthsListSize = {0, 6, 12, 12};

// Settings from the lines of setting.ini; missing lines read as empty.
Settings settingsFromLines(const std::vector<std::string>& lines);

// The 27 lines of setting.ini, then line 28 with the organization name.
std::vector<std::string> settingsToLines(const Settings& settings);

// SetLoad: reads setting.ini (Windows-1251, CR LF). Throws std::system_error when the file
// exists but cannot be read.
Settings SetLoad(const std::filesystem::path& settingsFile);

// Replaces setting.ini atomically; throws std::system_error on failure.
void writeSettingsFile(const Settings& settings, const std::filesystem::path& settingsFile);

}  // namespace vedaris
