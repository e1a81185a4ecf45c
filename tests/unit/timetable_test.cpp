/*
 * Tests timetable publication ("publl") and withdrawal ("pubde") by the role code Disp through the
 * fixture's replyTo and run, and parseTimetable on its own. A timetable text lists class names,
 * each ending in "$", then "||", then lesson rows, each ending in "|", with two "$"-ended values
 * per class. The grid in core.data.rasp has a header row of class names, then two grid rows for
 * each lesson. Publishing writes raspisanie/<date>.ini, sets the timetable stamps and info.ini,
 * and logs when switch 3 is on; anything refused leaves the tree unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "protocol/timetable_page.h"
#include "storage/text_file.h"
#include "support/core_fixture.h"
#include "support/golden.h"
#include "support/tree_snapshot.h"

namespace vedaris {
namespace {

using testing::goldenFile;
using testing::readBytes;
using testing::snapshotTree;

// Three classes and two lessons; the second lesson fills only one and a half cells, so the rest
// stay empty.
constexpr const char* kTimetable =
    "5А$5Б$6А$||Математика$каб. 12$Русский язык$каб. 3$Физкультура$зал$|"
    "Литература$каб. 7$История$|";

class Timetable : public testing::CoreFixture {
protected:
    Timetable() {
        std::filesystem::create_directory(dir.path() / "raspisanie");
        core.data.settings.organizac = "Школа №1";
        core.data.settings.CheckBox[3] = true;
    }

    std::filesystem::path page(const std::string& key) const {
        return dir.path() / "raspisanie" / (key + ".ini");
    }
    // The organization in the command matches the one set by the fixture, so publication goes
    // through unless a test changes it.
    std::string publish(const std::string& date, const std::string& text = kTimetable) {
        return replyTo("publlDispШкола №1;" + date + ";" + text);
    }
    // rasp[0] is the header row with a leading empty column, so the class count is its size minus
    // one.
    std::size_t kolKlass() const { return core.data.rasp.at(0).size() - 1; }
    // Each lesson takes two grid rows after the header: 5 grid rows give (5 - 1) / 2 = 2 lessons.
    std::size_t maxUr() const { return (core.data.rasp.size() - 1) / 2; }
};

TEST_F(Timetable, PublishedPageMatchesTheHandWrittenOne) {
    // 01.09.2024 is cut to 01.09.24 in the reply and in the file name.
    EXPECT_EQ(publish("01.09.2024"), "soobsРасписание на 01.09.24 успешно опубликовано");
    EXPECT_EQ(readBytes(page("01.09.24")), goldenFile("timetable_3x2.ini"));
    EXPECT_EQ(kolKlass(), 3u);
    EXPECT_EQ(maxUr(), 2u);
}

TEST_F(Timetable, PublicationSetsTheStampsThenLogs) {
    core.data.stamps.inf_soob_dat = "13.12.2026";  // another family's stamp stays as it is
    clock.set({2026, 12, 14, 7, 5, 9});
    publish("01.09.24");
    const ChangeStamps& s = core.data.stamps;
    EXPECT_EQ(s.inf_rasp_dat, "14.12.2026");
    EXPECT_EQ(s.inf_rasp_tim, "7:05:09");
    EXPECT_EQ(s.inf_rasp_soob, "7:05:09: опубликовано расписание на 01.09.24");
    // info.ini holds nine "$"-separated stamps in Windows-1251 and ends with CR LF: three for the
    // timetable, three empty for the menu, then the announcement date that was already set.
    EXPECT_EQ(readBytes(dir.path() / "raspisanie" / "info.ini"),
              "14.12.2026$7:05:09$7:05:09: \xEE\xEF\xF3\xE1\xEB\xE8\xEA\xEE\xE2\xE0\xED\xEE "
              "\xF0\xE0\xF1\xEF\xE8\xF1\xE0\xED\xE8\xE5 \xED\xE0 01.09.24$$$$13.12.2026$$$\r\n");
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "[14.12.2026] 7:05:09: Disp публикация расписания на 01.09.24"});
}

TEST_F(Timetable, FourAndTwoDigitYearsNameTheSameDayAndTheLaterPublicationWins) {
    publish("01.09.2024");
    clock.set({2026, 12, 14, 9, 31, 0});
    // Both date forms name the same page, so the later publication replaces it: 7А is there and 5А
    // is gone.
    EXPECT_EQ(publish("01.09.24", "7А$||Химия$каб. 5$|"),
              "soobsРасписание на 01.09.24 успешно опубликовано");
    const auto lines = readTextLines(page("01.09.24"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<th><b><center>7А</center></b></th>"),
              lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "<th><b><center>5А</center></b></th>"),
              lines.end());
    EXPECT_EQ(core.data.stamps.inf_rasp_tim, "9:31:00");
    EXPECT_EQ(log.lineCount(), 2u);
    EXPECT_EQ(snapshotTree(dir.path()).size(), 3u);  // the folder, one page, info.ini
}

TEST_F(Timetable, OneCellRowLeavesTheOtherClassesEmpty) {
    publish("02.09.24",
            "5А$5Б$6А$||Алгебра$каб. 1$Геометрия$каб. 2$Физика$каб. 3$|Хор$актовый зал$|");
    EXPECT_EQ(kolKlass(), 3u);
    EXPECT_EQ(maxUr(), 2u);
    const auto lines = readTextLines(page("02.09.24"));
    // The row with lesson number 2 is followed by one cell per class: Хор, then two empty cells,
    // then the row end.
    const auto second =
        std::find(lines.begin(), lines.end(), "<td><center><b>2</b><br></center></td>");
    ASSERT_NE(second, lines.end());
    ASSERT_GE(lines.end() - second, 5);
    EXPECT_EQ(second[1], "<td><center><b>Хор</b><br>актовый зал</center></td>");
    EXPECT_EQ(second[2], "<td><center><b></b><br></center></td>");
    EXPECT_EQ(second[3], "<td><center><b></b><br></center></td>");
    EXPECT_EQ(second[4], "</tr>");
}

TEST_F(Timetable, InstitutionMustEqualTheOrganizationExactly) {
    core.data.rasp = {{"", "старое"}};
    // Case, a trailing space, an empty name and a prefix all count as a mismatch: the reply is
    // soobsHalt, rasp is cleared and the tree is not touched.
    for (const char* institution : {"школа №1", "Школа №1 ", "", "Школа"}) {
        const auto before = snapshotTree(dir.path());
        EXPECT_EQ(replyTo(std::string("publlDisp") + institution + ";01.09.24;" + kTimetable),
                  "soobsHalt")
            << institution;
        EXPECT_TRUE(core.data.rasp.empty());
        EXPECT_EQ(snapshotTree(dir.path()), before);
    }
    EXPECT_EQ(replyTo("publlDisp"), "soobsHalt");  // no institution field at all
    EXPECT_TRUE(core.data.stamps.inf_rasp_dat.empty());
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(Timetable, BadDateChangesNothingAndGetsNoReply) {
    const auto before = snapshotTree(dir.path());
    // A date must be three dot-separated groups of digits with nothing around them; anything else,
    // including paths, gets no reply from publish or withdraw.
    for (const char* date : {"", "01.09", "01..2024", "1.9.24.5", "aa.09.24", "01.09.24/..",
                             "..\\..\\x", "01.09.2024 ", "-1.09.24"}) {
        EXPECT_EQ(publish(date), "<none>") << date;
        EXPECT_EQ(replyTo(std::string("pubdeDisp") + date), "<none>") << date;
    }
    // Without the ";" after the date, the date and text run together and the request is refused.
    EXPECT_EQ(replyTo(std::string("publlDispШкола №1;01.09.24") + kTimetable), "<none>");  // no ";"
    EXPECT_EQ(snapshotTree(dir.path()), before);
    EXPECT_TRUE(core.data.stamps.inf_rasp_dat.empty());
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(Timetable, MalformedTextIsRefusedWithoutReply) {
    const char* const malformed[] = {
        "5А$5Б||Химия$каб. 5$|",       // text left after the last class name
        "5А||",                        // class name without "$"
        "5А$||Химия$каб. 5$",          // row without "|"
        "5А$||Химия$каб. 5$|Физика$",  // text left after the last row
        "5А$||Химия$каб. 5|",          // value without "$"
        "5А$||Химия$каб. 5$Физика$|",  // two cells, one class
        "Химия$каб. 5$|",              // no "||": no classes, yet a cell
        "5А$|Химия$|",                 // a single "|" does not end the header
        "5А$5Б$||a$b$c$d$e$|",         // three cells, two classes
        "5А$||$|x",                    // text after the last row
    };
    const auto before = snapshotTree(dir.path());
    for (const char* text : malformed) {
        // rasp is seeded before each try to show that a refused text still clears the grid.
        core.data.rasp = {{"", "старое"}};
        EXPECT_EQ(publish("01.09.24", text), "<none>") << text;
        EXPECT_TRUE(core.data.rasp.empty()) << text;
        EXPECT_FALSE(parseTimetable(text).has_value()) << text;
    }
    EXPECT_EQ(snapshotTree(dir.path()), before);
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(Timetable, WellFormedEdgeTexts) {
    struct Case {
        const char* text;
        std::size_t kol_klass;
        std::size_t max_ur;
    };
    // A single "|" inside the header stays part of the class name, and a text without "||" has no
    // classes and only rows.
    const Case cases[] = {
        {"", 0, 0},              // nothing at all
        {"|", 0, 1},             // no "||": one empty row
        {"5А$||", 1, 0},         // classes without lessons
        {"5А$||Химия$|", 1, 1},  // a last cell with one value
        {"5А$5Б$||||", 2, 2},    // two empty rows
        {"5А$$||$$|", 2, 1},     // empty class name and empty values
        {"5|А$||x$y$|", 1, 1},   // a single "|" in the header belongs to the name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(publish("03.09.24", c.text), "soobsРасписание на 03.09.24 успешно опубликовано")
            << c.text;
        EXPECT_EQ(kolKlass(), c.kol_klass) << c.text;
        EXPECT_EQ(maxUr(), c.max_ur) << c.text;
        for (const auto& row : core.data.rasp) EXPECT_EQ(row.size(), c.kol_klass + 1) << c.text;
    }
    // rasp now holds the last case: "5|А" with cell x$y split over the two grid rows of lesson 1.
    ASSERT_EQ(core.data.rasp.size(), 3u);
    EXPECT_EQ(core.data.rasp[0][1], "5|А");
    EXPECT_EQ(core.data.rasp[1], (std::vector<std::string>{"1", "x"}));
    EXPECT_EQ(core.data.rasp[2], (std::vector<std::string>{"", "y"}));
}

TEST_F(Timetable, GridSizeIsBounded) {
    auto timetable = [](int classes, int rows) {
        std::string text;
        // k "$" signs make k classes and u "|" signs make u empty rows.
        for (int k = 0; k < classes; ++k) text += "$";
        text += "||";
        for (int u = 0; u < rows; ++u) text += "|";
        return text;
    };
    // A whole school's day fits; thousands of empty classes and rows in one line do not.
    EXPECT_TRUE(parseTimetable(timetable(200, 20)).has_value());
    // 399 classes plus the number column give 400 columns, and 249 lessons give 1 + 2 * 249 = 499
    // grid rows; 250 lessons make 501 rows, which is refused.
    EXPECT_TRUE(parseTimetable(timetable(399, 249)).has_value());   // 400 x 499 cells
    EXPECT_FALSE(parseTimetable(timetable(399, 250)).has_value());  // 400 x 501 cells
    EXPECT_FALSE(parseTimetable(timetable(8000, 8000)).has_value());
    // An oversize grid gets no reply and writes no page.
    EXPECT_EQ(publish("05.09.24", timetable(8000, 8000)), "<none>");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "raspisanie" / "05.09.24.ini"));
}

TEST_F(Timetable, EmptyTimetableStillGivesAWholePage) {
    publish("04.09.24", "");
    const auto lines = readTextLines(page("04.09.24"));
    // Even with no classes the page has its fixed 24 opening lines, one empty header cell, the row
    // end and 4 closing lines.
    ASSERT_EQ(lines.size(), 24u + 1 + 1 + 4);
    EXPECT_EQ(lines[24], "<th><b><center></center></b></th>");
    EXPECT_EQ(lines[25], "</tr>");
    EXPECT_EQ(lines[26], "</table>");
}

TEST_F(Timetable, WithdrawalDeletesThePageAndLeavesTheStamps) {
    publish("01.09.24");
    const auto stamps = readBytes(dir.path() / "raspisanie" / "info.ini");
    clock.set({2026, 12, 14, 10, 0, 0});
    // The four-digit year is cut to two digits here too. Withdrawal only deletes the page:
    // info.ini and the stamp time from publication are left unchanged.
    EXPECT_EQ(replyTo("pubdeDisp01.09.2024"),
              "soobsПубликация расписания на 01.09.24 успешно отменена");
    EXPECT_FALSE(std::filesystem::exists(page("01.09.24")));
    EXPECT_EQ(readBytes(dir.path() / "raspisanie" / "info.ini"), stamps);
    EXPECT_EQ(core.data.stamps.inf_rasp_tim, "9:30:00");
    EXPECT_EQ(log.lines().back(),
              "[14.12.2026] 10:00:00: Disp отмена публикации расписания на 01.09.24");

    const auto before = snapshotTree(dir.path());
    // Withdrawing a page that does not exist has its own reply and changes nothing; 5.5.25 is a
    // valid date too.
    EXPECT_EQ(replyTo("pubdeDisp01.09.24"),
              "soobsРасписание на 01.09.24 не было ранее опубликовано.");
    EXPECT_EQ(replyTo("pubdeDisp5.5.25"), "soobsРасписание на 5.5.25 не было ранее опубликовано.");
    EXPECT_EQ(snapshotTree(dir.path()), before);
    EXPECT_EQ(log.lineCount(), 2u);
}

TEST_F(Timetable, LogSwitchOffWritesNoLines) {
    // Switch 3 controls only the log lines; publication still sets its stamps.
    core.data.settings.CheckBox[3] = false;
    EXPECT_EQ(publish("01.09.24"), "soobsРасписание на 01.09.24 успешно опубликовано");
    EXPECT_EQ(replyTo("pubdeDisp01.09.24"),
              "soobsПубликация расписания на 01.09.24 успешно отменена");
    EXPECT_EQ(log.lineCount(), 0u);
    EXPECT_FALSE(core.data.stamps.inf_rasp_soob.empty());
}

TEST_F(Timetable, OtherRoleCodesDoNotPublish) {
    const auto before = snapshotTree(dir.path());
    // The role code is case-sensitive, and any other role gets no reply.
    for (const char* role : {"Uhit", "disp", "DISP", "Dire"}) {
        const std::string line = std::string("publl") + role + "Школа №1;01.09.24;" + kTimetable;
        EXPECT_EQ(replyTo(line), "<none>") << role;
    }
    EXPECT_EQ(snapshotTree(dir.path()), before);
}

// Without the raspisanie folder the connection is closed before any reply, stamp or log line.
TEST_F(Timetable, MissingFolderClosesTheConnectionBeforeAnyReply) {
    std::filesystem::remove(dir.path() / "raspisanie");
    const auto outcome = run(std::string("publlDispШкола №1;01.09.24;") + kTimetable);
    EXPECT_TRUE(outcome.closeConnection);
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_TRUE(core.data.stamps.inf_rasp_dat.empty());
    EXPECT_EQ(log.lineCount(), 0u);
}

// The page is written and the reply is sent before the stamp file fails; the connection is then
// closed and nothing is logged.
TEST_F(Timetable, FailingStampFileComesAfterTheReply) {
    // info.ini cannot be replaced while a folder sits in its place.
    std::filesystem::create_directory(dir.path() / "raspisanie" / "info.ini");
    const auto outcome = run(std::string("publlDispШкола №1;01.09.24;") + kTimetable);
    EXPECT_TRUE(outcome.closeConnection);
    EXPECT_EQ(outcome.reply, "soobsРасписание на 01.09.24 успешно опубликовано");
    EXPECT_TRUE(std::filesystem::is_regular_file(page("01.09.24")));
    EXPECT_EQ(log.lineCount(), 0u);
}

}  // namespace
}  // namespace vedaris
