/*
 * Covers readShortDate and the nightly clean-up. runNightlySweep, called here with core.dataLock
 * held, removes announcements, notes, timetable pages and menus past limits set by CheckBox and
 * ComboBox entries. It logs one line per step that removed something and returns an error text or
 * std::nullopt. An error stops the sweep: the affected file stays as it was and the later steps do
 * not run. Timer2Timer runs the sweep only at 0:05:00, passes its error on, and also counts and
 * expires game rooms.
 */
#include "host/nightly_sweep.h"

#include <gtest/gtest.h>

#include "common/fields.h"
#include "host/calendar.h"
#include "host/periodic_tick.h"
#include "storage/text_codec.h"
#include "storage/text_file.h"
#include "support/core_fixture.h"
#include "support/files.h"

namespace vedaris {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::writeBytes;

const std::string S(simv);

// readShortDate returns a day number with 01.01.1970 as day 0. It accepts one- or two-digit day
// and month, and reads the year "24" as 2024. It rejects impossible dates, characters before or
// after the date, and a five-digit year.
TEST(Calendar, ReadsShortDates) {
    EXPECT_EQ(readShortDate("01.01.1970"), 0);
    EXPECT_EQ(readShortDate("14.12.2026"), dayNumber(2026, 12, 14));
    EXPECT_EQ(readShortDate("1.9.2024"), dayNumber(2024, 9, 1));
    EXPECT_EQ(readShortDate("01.09.24"), dayNumber(2024, 9, 1));
    // 2024 is a leap year, so 29.02.2024 is the day before 1 March. The same date in 2025 is
    // rejected.
    EXPECT_EQ(readShortDate("29.02.2024"), dayNumber(2024, 3, 1) - 1);
    for (const char* bad : {"", "29.02.2025", "32.01.2026", "01.13.2026", "1.1", "a.b.c", "01.01.2026x",
                            " 1.01.2026", "01.01.20266", "не дата"})
        EXPECT_FALSE(readShortDate(bad).has_value()) << bad;
}

// Sweeps at 0:05:00 on 14.12.2026.
class NightlySweep : public testing::CoreFixture {
protected:
    // Every test starts at 0:05:00 on 14.12.2026 with all four data folders present.
    NightlySweep() {
        clock.set({2026, 12, 14, 0, 5, 0});
        for (const char* folder : {"news", "zametki", "raspisanie", "menu"}) fs::create_directories(dir.path() / folder);
    }
    // Only the first field, the date, matters to the sweep; the other fields keep the usual record
    // layout.
    static std::string record(const std::string& date, const std::string& text = "text") {
        return date + S + "10:00:00" + S + "login" + S + "pw" + S + "A" + S + "B" + S + text + S + "#ff000080" + S;
    }
    // Searches all days of 2026 and 2025 for the wanted day number and formats it as dd.mm.yyyy;
    // for example, daysAgo(31) is "13.11.2026". Days before 2025 come back as an empty string.
    static std::string daysAgo(int days) {
        const DayNumber day = dayNumber(2026, 12, 14) - days;
        for (int month = 1; month <= 12; ++month)
            for (int d = 1; d <= 31; ++d)
                for (int year : {2026, 2025}) {
                    if (dayNumber(year, month, d) == day) {
                        char text[16];
                        std::snprintf(text, sizeof text, "%02d.%02d.%04d", d, month, year);
                        return text;
                    }
                }
        return "";
    }
    // CheckBox[box] switches a sweep step on, and ComboBox[list] picks its period by position. A
    // list of 0 leaves the combo boxes alone, as for notes. The tests pair 14/1 with
    // announcements, 13 with notes, 15/2 with menus and 16/3 with timetables.
    void retain(int box, int list = 0, int position = 0) {
        core.data.settings.CheckBox[box] = true;
        if (list) core.data.settings.ComboBox[list] = position;
    }
    std::vector<std::string> fileLines(const char* relative) { return readTextLines(dir.path() / relative); }
    std::optional<std::string> sweep() {
        std::lock_guard lock(core.dataLock);
        return runNightlySweep(core);
    }
    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        // Cuts each log line at its first ": ", dropping the date and time, so every text begins
        // with ": ".
        for (const auto& line : log.lines()) texts.push_back(line.substr(line.find(": ")));
        return texts;
    }
};

// Position 0 is one month, counted as 30 days: the record 31 days old goes and the one 30 days old
// stays.
TEST_F(NightlySweep, AnnouncementsOlderThanThirtyDaysPerMonth) {
    retain(14, 1, 0);  // one month
    writeTextLines(dir.path() / "news" / "data.ini",
                   {record(daysAgo(31), "old"), record(daysAgo(30), "edge"), record(daysAgo(0), "new")});
    EXPECT_EQ(sweep(), std::nullopt);
    EXPECT_EQ(fileLines("news/data.ini"),
              (std::vector<std::string>{record(daysAgo(30), "edge"), record(daysAgo(0), "new")}));
    EXPECT_EQ(logTexts(), std::vector<std::string>{": удалены объявления старше 1 месяца"});
}

TEST_F(NightlySweep, AnnouncementMonthsWordAndNothingRemoved) {
    // Position 1 is two months: 61 days old goes and 60 stays. The log uses the plural form for 2.
    retain(14, 1, 1);  // two months
    writeTextLines(dir.path() / "news" / "data.ini", {record(daysAgo(61)), record(daysAgo(60))});
    sweep();
    EXPECT_EQ(fileLines("news/data.ini").size(), 1u);
    EXPECT_EQ(logTexts(), std::vector<std::string>{": удалены объявления старше 2 месяцев"});

    // A second sweep finds nothing to remove, so the file keeps its bytes and nothing is logged.
    log.clear();
    const std::string before = readBytes(dir.path() / "news" / "data.ini");
    sweep();
    EXPECT_EQ(readBytes(dir.path() / "news" / "data.ini"), before);
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(NightlySweep, AllAnnouncementsExpiredLeavesOnlyAnEmptyTemporaryFile) {
    // When every record expires, data.ini is gone and an empty data_tmp.ini remains.
    retain(14, 1, 0);
    writeTextLines(dir.path() / "news" / "data.ini", {record(daysAgo(100)), record(daysAgo(40))});
    sweep();
    EXPECT_FALSE(fs::exists(dir.path() / "news" / "data.ini"));
    EXPECT_EQ(readBytes(dir.path() / "news" / "data_tmp.ini"), "");
    EXPECT_EQ(log.lineCount(), 1u);
}

TEST_F(NightlySweep, EmptyFileIsDeletedWithoutLogAndEmptyLineEndsReading) {
    retain(14, 1, 0);
    // An empty file is removed without a log line.
    writeBytes(dir.path() / "news" / "data.ini", "");
    sweep();
    EXPECT_FALSE(fs::exists(dir.path() / "news" / "data.ini"));
    EXPECT_EQ(log.lineCount(), 0u);

    // Reading stops at the empty line, so only the first record is left, although neither record
    // expired.
    writeBytes(dir.path() / "news" / "data.ini",
               utf8ToCp1251(record(daysAgo(1)) + "\r\n\r\n" + record(daysAgo(1)) + "\r\n"));
    sweep();
    EXPECT_EQ(fileLines("news/data.ini"), std::vector<std::string>{record(daysAgo(1))});
}

// The unreadable date stops the sweep with an error that quotes it. The file is unchanged even
// though its first record is 100 days old, and the notes step, switched on, never runs.
TEST_F(NightlySweep, AnnouncementWithUnreadableDateStopsTheSweepAndKeepsTheFile) {
    retain(14, 1, 0);
    retain(13);
    writeTextLines(dir.path() / "news" / "data.ini", {record(daysAgo(100)), record("позавчера")});
    writeTextLines(dir.path() / "zametki" / "data.ini", {record(daysAgo(5))});
    const std::string before = readBytes(dir.path() / "news" / "data.ini");
    const auto error = sweep();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("позавчера"), std::string::npos);
    EXPECT_EQ(readBytes(dir.path() / "news" / "data.ini"), before);
    EXPECT_EQ(fileLines("zametki/data.ini").size(), 1u);  // the later steps did not run
}

TEST_F(NightlySweep, RecordFileThatCannotBeReadStopsTheSweepAndStays) {
    struct Case {
        const char* folder;
        int box;
        int list;
    };
    // For each record file a folder stands in place of data.ini. The sweep fails, writes no
    // data_tmp.ini, logs nothing and never reaches the timetable step, so 01.01.20.ini stays. The
    // loop then removes the folder and clears the box before the next case.
    for (const Case c : {Case{"news", 14, 1}, Case{"zametki", 13, 0}}) {
        retain(c.box, c.list, 0);
        retain(16, 3, 0);
        // A folder in the place of data.ini: it exists, yet it cannot be read as a file.
        fs::create_directory(dir.path() / c.folder / "data.ini");
        writeBytes(dir.path() / "raspisanie" / "01.01.20.ini", "x");
        EXPECT_TRUE(sweep().has_value()) << c.folder;
        EXPECT_TRUE(fs::is_directory(dir.path() / c.folder / "data.ini")) << c.folder;
        EXPECT_FALSE(fs::exists(dir.path() / c.folder / "data_tmp.ini")) << c.folder;
        EXPECT_TRUE(fs::exists(dir.path() / "raspisanie" / "01.01.20.ini")) << c.folder;
        EXPECT_EQ(log.lineCount(), 0u) << c.folder;
        fs::remove(dir.path() / c.folder / "data.ini");
        core.data.settings.CheckBox[c.box] = false;
    }
}

// Notes dated before today (3.12.2026 here) go. Unlike announcements, unreadable dates are kept
// without an error, and a two-digit year is read too.
TEST_F(NightlySweep, NotesBeforeTodayGoUnreadableDatesStay) {
    retain(13);
    clock.set({2026, 12, 3, 0, 5, 0});
    writeTextLines(dir.path() / "zametki" / "data.ini",
                   {record("28.11.2026"), record("02.12.2026"), record("03.12.2026"), record("не дата"),
                    record("04.12.26")});
    sweep();
    EXPECT_EQ(fileLines("zametki/data.ini"),
              (std::vector<std::string>{record("03.12.2026"), record("не дата"), record("04.12.26")}));
    EXPECT_EQ(logTexts(), std::vector<std::string>{": удалены заметки старше 1 дня"});
}

// Timetable pages are files in raspisanie named after a date plus ".ini". Those 31 days old or
// more go, whether the year has two or four digits and the day one or two. Names that are no date,
// lack ".ini" or belong to a folder stay.
TEST_F(NightlySweep, TimetablesByTheDateInTheirName) {
    retain(16, 3, 0);
    // 14.11.2026 is 30 days before today and stays; 13.11 is 31 days before.
    for (const char* name : {"13.11.26.ini", "13.11.2026.ini", "1.9.24.ini", "14.11.26.ini",
                             "info.ini", "error.ini", "notes.ini", "old.txt", "1.9.24"})
        writeBytes(dir.path() / "raspisanie" / name, "x");
    fs::create_directories(dir.path() / "raspisanie" / "1.1.20.ini");  // a folder is no page
    EXPECT_EQ(sweep(), std::nullopt);
    for (const char* gone : {"13.11.26.ini", "13.11.2026.ini", "1.9.24.ini"})
        EXPECT_FALSE(fs::exists(dir.path() / "raspisanie" / gone)) << gone;
    for (const char* kept : {"14.11.26.ini", "info.ini", "error.ini", "notes.ini", "old.txt", "1.9.24", "1.1.20.ini"})
        EXPECT_TRUE(fs::exists(dir.path() / "raspisanie" / kept)) << kept;
    EXPECT_EQ(logTexts(), std::vector<std::string>{": удалено расписание старше 1 месяца"});
}

TEST_F(NightlySweep, MenusTakeTheirPartsAlong) {
    // Position 2 is three months. An expired page goes together with the folder of the same date.
    // The recent 01.12.26 stays, and so does a folder that has no page.
    retain(15, 2, 2);  // three months
    writeBytes(dir.path() / "menu" / "01.09.26.ini", "page");
    writeBytes(dir.path() / "menu" / "01.09.26" / "1.ini", "part");
    writeBytes(dir.path() / "menu" / "01.12.26.ini", "page");
    writeBytes(dir.path() / "menu" / "01.12.26" / "1.ini", "part");
    writeBytes(dir.path() / "menu" / "01.01.20" / "1.ini", "orphan parts without a page");
    EXPECT_EQ(sweep(), std::nullopt);
    EXPECT_FALSE(fs::exists(dir.path() / "menu" / "01.09.26.ini"));
    EXPECT_FALSE(fs::exists(dir.path() / "menu" / "01.09.26"));
    EXPECT_TRUE(fs::exists(dir.path() / "menu" / "01.12.26" / "1.ini"));
    EXPECT_TRUE(fs::exists(dir.path() / "menu" / "01.01.20" / "1.ini"));
    EXPECT_EQ(logTexts(), std::vector<std::string>{": удалено меню старше 3 месяцев"});
}

// With every step switched off, even 400-day-old data stays and the sweep succeeds.
TEST_F(NightlySweep, SwitchesOffRemoveNothing) {
    writeTextLines(dir.path() / "news" / "data.ini", {record(daysAgo(400))});
    writeTextLines(dir.path() / "zametki" / "data.ini", {record(daysAgo(400))});
    writeBytes(dir.path() / "raspisanie" / "01.01.20.ini", "x");
    writeBytes(dir.path() / "menu" / "01.01.20.ini", "x");
    EXPECT_EQ(sweep(), std::nullopt);
    EXPECT_EQ(fileLines("news/data.ini").size(), 1u);
    EXPECT_EQ(fileLines("zametki/data.ini").size(), 1u);
    EXPECT_TRUE(fs::exists(dir.path() / "raspisanie" / "01.01.20.ini"));
    EXPECT_TRUE(fs::exists(dir.path() / "menu" / "01.01.20.ini"));
}

TEST_F(NightlySweep, TickRunsTheSweepOnlyAtFiveMinutesPastMidnight) {
    retain(13);
    // One second early, one second late, or at 12:05, the tick does not sweep. The notes file is
    // rewritten before each try, so each try starts from the same record.
    for (const LocalDateTime moment : {LocalDateTime{2026, 12, 14, 0, 4, 59}, LocalDateTime{2026, 12, 14, 0, 5, 1},
                                       LocalDateTime{2026, 12, 14, 12, 5, 0}}) {
        writeTextLines(dir.path() / "zametki" / "data.ini", {record("01.01.2020")});
        clock.set(moment);
        Timer2Timer(core);
        EXPECT_EQ(fileLines("zametki/data.ini").size(), 1u) << longTime(moment);
    }
    // Only 0:05:00 exactly sweeps, removing the old note and reporting no error.
    clock.set({2026, 12, 14, 0, 5, 0});
    const auto outcome = Timer2Timer(core);
    EXPECT_FALSE(fs::exists(dir.path() / "zametki" / "data.ini"));
    EXPECT_EQ(outcome.error, std::nullopt);
}

TEST_F(NightlySweep, TickReportsTheSweepError) {
    retain(16, 3, 0);
    // Both names look like dates but do not parse. The tick passes the sweep's error on and the
    // file stays.
    writeBytes(dir.path() / "raspisanie" / "31.02.26.ini", "x");
    writeBytes(dir.path() / "raspisanie" / "13.11.2026x.ini", "x");
    EXPECT_TRUE(Timer2Timer(core).error.has_value());
    EXPECT_TRUE(fs::exists(dir.path() / "raspisanie" / "31.02.26.ini"));
}

// Rooms come from "gamee" lines sent through run, and each tick reports the number of active rooms
// in gamesLabel.
TEST_F(NightlySweep, TickCountsRoomsThenLetsThemExpire) {
    clock.set({2026, 12, 14, 10, 0, 0});
    run("gameeXXXX00a;");
    run("gameeXXXX00b;");
    EXPECT_EQ(Timer2Timer(core).gamesLabel, "2 игр активно");
    clock.set({2026, 12, 14, 10, 2, 0});
    run("gameeXXXX05b;1;move");
    run("gameeXXXX05b;2;move");
    clock.set({2026, 12, 14, 10, 4, 0});
    // Room a expires in this tick and is still counted; room b follows a second later.
    EXPECT_EQ(Timer2Timer(core).gamesLabel, "2 игр активно");
    clock.set({2026, 12, 14, 10, 4, 1});
    // One second later the room has left the count, and its clearing is logged.
    EXPECT_EQ(Timer2Timer(core).gamesLabel, "1 игр активно");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(logTexts().back(), ": комната с игрой №1 очищена");
}

}  // namespace
}  // namespace vedaris
