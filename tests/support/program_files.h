/*
 * Writes the two files a test installation needs into a program folder: setting.ini through the
 * program's own settings writer and users.ini as text lines. The version is 2.0.1 and the contact
 * fields are fixed, so handshake replies can be predicted.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/settings_store.h"
#include "storage/text_file.h"

namespace vedaris::testing {

// A setting.ini for a test installation on the given ports.
inline void writeTestSettings(const std::filesystem::path& programDir, std::uint16_t tcpPort,
                              std::uint16_t httpPort, const std::string& organization = "Школа №1") {
    Settings s;
    s.sEdit9 = "2.0.1";
    s.sEdit7 = std::to_string(tcpPort);
    s.sEdit8 = std::to_string(httpPort);
    s.sEdit1 = "8081";
    s.sEdit2 = "+7 000 000-00-00";
    s.sEdit3 = "school.example";
    s.sEdit4 = "office@school.example";
    s.sEdit5 = "vk.com/school";
    s.sEdit16 = "web";
    s.sEdit10 = "webpass";
    // Boxes 1 to 11 are on; CheckBox[12] keeps its default, which the startup timer test relies
    // on.
    for (int box = 1; box <= 11; ++box) s.CheckBox[box] = true;
    s.organizac = organization;
    // Written by the program's own writer, so the file is in the form the server reads.
    writeSettingsFile(s, programDir / "setting.ini");
}

// Each string becomes one line of users.ini with its fields joined by "$".
inline void writeTestUsers(const std::filesystem::path& programDir, const std::vector<std::string>& lines) {
    writeTextLines(programDir / "users.ini", lines);
}

}  // namespace vedaris::testing
