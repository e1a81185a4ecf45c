/*
 * Tests how Settings converts to and from the ordered lines of setting.ini, and the file on disk
 * in Windows-1251 with CR LF. Short files load what they have and leave the rest empty, switches
 * accept only "1", and retention lines pair a switch with a list position that must be valid for
 * its list.
 */
#include "storage/settings_store.h"

#include <gtest/gtest.h>

#include "storage/text_codec.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vedaris {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::vector<std::string> fullLines() {
    return {"2.0.5", "7000", "8080", "8081", "+7 000", "school.example", "mail@school.example",
            "vk.com/school", "httpuser", "httppass",
            "1", "0", "1", "0", "1", "0", "1",   // lines 11-17: CheckBox1 to CheckBox7
            "1", "0", "0", "1",                  // lines 18-21: CheckBox11, 10, 9, 8
            "0", "1", "1;2;", "0;-1;", "1;11;", "1", "Школа №1"};
}

TEST(SettingsStore, LoadsEveryLineIntoItsSetting) {
    const Settings s = settingsFromLines(fullLines());
    EXPECT_EQ(s.sEdit9, "2.0.5");
    EXPECT_EQ(s.sEdit7, "7000");
    EXPECT_EQ(s.sEdit8, "8080");
    EXPECT_EQ(s.sEdit1, "8081");
    EXPECT_EQ(s.sEdit2, "+7 000");
    EXPECT_EQ(s.sEdit5, "vk.com/school");
    EXPECT_EQ(s.sEdit16, "httpuser");
    EXPECT_EQ(s.sEdit10, "httppass");
    // Indexed by box number, so entry 0 is unused.
    const bool expected[18] = {false, true, false, true, false, true, false, true,
                               /*8*/ true, /*9*/ false, /*10*/ false, /*11*/ true,
                               /*12*/ false, /*13*/ true, /*14*/ true, /*15*/ false, /*16*/ true, /*17*/ true};
    for (int box = 1; box <= 17; ++box) EXPECT_EQ(s.CheckBox[box], expected[box]) << "CheckBox" << box;
    EXPECT_EQ(s.ComboBox[1], 2);
    EXPECT_EQ(s.ComboBox[2], kNoSelection);
    EXPECT_EQ(s.ComboBox[3], 11);
    EXPECT_EQ(s.organizac, "Школа №1");
}

TEST(SettingsStore, WritesTheSameLinesBack) {
    EXPECT_EQ(settingsToLines(settingsFromLines(fullLines())), fullLines());
}

TEST(SettingsStore, FileOf27LinesHasNoOrganizationAndShortFilesLoadEmpty) {
    auto lines = fullLines();
    // At 27 lines the organization line is missing and loads as empty.
    lines.resize(27);
    EXPECT_EQ(settingsFromLines(lines).organizac, "");

    lines.resize(20);  // up to CheckBox9
    const Settings s = settingsFromLines(lines);
    EXPECT_TRUE(s.CheckBox[11]);
    EXPECT_FALSE(s.CheckBox[9]);
    for (int box : {8, 12, 13, 14, 15, 16, 17}) EXPECT_FALSE(s.CheckBox[box]) << box;
    for (int list : {1, 2, 3}) EXPECT_EQ(s.ComboBox[list], kNoSelection);

    const Settings empty = settingsFromLines({});
    EXPECT_EQ(empty.sEdit7, "");
    // An empty Settings writes its first retention line, at index 23, as "0;-1;".
    EXPECT_EQ(settingsToLines(empty)[23], "0;-1;");
}

TEST(SettingsStore, SwitchLinesMustBeExactlyOne) {
    // Leading or trailing spaces, "true", "01" and empty text all leave CheckBox1 off.
    for (const char* text : {" 1", "1 ", "true", "01", ""}) {
        auto lines = fullLines();
        lines[10] = text;
        EXPECT_FALSE(settingsFromLines(lines).CheckBox[1]) << '"' << text << '"';
    }
}

// A retention line is "switch;position;". The switch is on only when it is "1" and the position is
// valid for its list; otherwise both are cleared. ComboBox1 accepts positions 0 to 5, ComboBox2
// accepts 11.
TEST(SettingsStore, RetentionLines) {
    struct Case {
        const char* line;
        bool checked;
        int position;
    };
    const Case cases[] = {
        {"1;0;", true, 0},  {"1;5;", true, 5},
        {"0;-1;", false, kNoSelection}, {"0;3;", false, kNoSelection},
        {"1;6;", false, kNoSelection},   // ComboBox1 holds "1" to "6": position 6 is no item
        {"1;-1;", false, kNoSelection}, {"1;x;", false, kNoSelection},
        {"1;", false, kNoSelection},    {"1", false, kNoSelection},
    };
    for (const auto& c : cases) {
        auto lines = fullLines();
        lines[23] = c.line;
        const Settings s = settingsFromLines(lines);
        EXPECT_EQ(s.CheckBox[14], c.checked) << c.line;
        EXPECT_EQ(s.ComboBox[1], c.position) << c.line;
    }
    auto lines = fullLines();
    lines[24] = "1;11;";  // ComboBox2 has twelve items
    EXPECT_EQ(settingsFromLines(lines).ComboBox[2], 11);
}

TEST(SettingsStore, FileIsWindows1251WithCrLf) {
    TempDir dir;
    const auto file = dir.path() / "setting.ini";
    Settings s;
    s.sEdit7 = "7000";
    s.organizac = "Школа";
    s.CheckBox[16] = true;
    s.ComboBox[3] = 0;
    writeSettingsFile(s, file);
    const std::string bytes = readBytes(file);
    // sEdit9 is empty here, so the file starts with an empty line and then 7000.
    EXPECT_EQ(bytes.substr(0, 8), "\r\n7000\r\n");
    // Both unselected lists are written as "0;-1;", the third as "1;0;", CheckBox17 as "0", then
    // the organization in Windows-1251.
    EXPECT_NE(bytes.find("\r\n0;-1;\r\n0;-1;\r\n1;0;\r\n0\r\n" + utf8ToCp1251("Школа") + "\r\n"), std::string::npos);
    const Settings loaded = SetLoad(file);
    EXPECT_EQ(loaded.organizac, "Школа");
    EXPECT_TRUE(loaded.CheckBox[16]);
    EXPECT_EQ(loaded.ComboBox[3], 0);
}

TEST(SettingsStore, UnreadableFileThrows) {
    TempDir dir;
    // A missing file throws std::system_error instead of loading empty settings.
    EXPECT_THROW(SetLoad(dir.path() / "missing.ini"), std::system_error);
}

}  // namespace
}  // namespace vedaris
