/*
 * Exercises menu publication through the fixture's command path (replyTo and run), and the page
 * builder Menu_Create directly. A "publlStol" line stores one menu as menu/<date>/<number>.ini and
 * rebuilds the day page menu/<date>.ini from the menus numbered 1 to 10. A "pubdeStol" line
 * removes one menu, then rebuilds the page or deletes it. Results are checked through reply texts,
 * file bytes, golden files, whole-tree snapshots, the change stamps and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "protocol/menu_page.h"
#include "storage/text_file.h"
#include "support/core_fixture.h"
#include "support/golden.h"
#include "support/tree_snapshot.h"

namespace vedaris {
namespace {

using testing::goldenFile;
using testing::readBytes;
using testing::snapshotTree;
using testing::writeBytes;

constexpr const char* kInstitution = "Гимназия \"Ромашка\"";
constexpr const char* kBreakfast =
    "<p id=\"tip6\">Завтрак</p><table class=\"cwdtable\"><tr><td>Каша; чай</td></tr></table>";
constexpr const char* kLunch = "<p id=\"tip5\">Обед</p>Суп";

class Menu : public testing::CoreFixture {
protected:
    // The menu folder must exist, or publication closes the connection (see
    // MissingMenuFolderClosesTheConnection). raspisanie receives info.ini with the stamps.
    // CheckBox[4] switches the menu log lines on.
    Menu() {
        std::filesystem::create_directory(dir.path() / "menu");
        std::filesystem::create_directory(dir.path() / "raspisanie");
        core.data.settings.organizac = "Школа №1";  // not compared for menus
        core.data.settings.CheckBox[4] = true;
    }

    // Pages and menu folders are keyed by the short date with a two-digit year, whatever year form
    // the command carried.
    std::filesystem::path dayPage(const std::string& key = "01.09.24") const {
        return dir.path() / "menu" / (key + ".ini");
    }
    std::filesystem::path menuFile(const std::string& number,
                                   const std::string& key = "01.09.24") const {
        return dir.path() / "menu" / key / (number + ".ini");
    }
    // Builds "publlStol<institution>;<number>;<date>;<text>". The default date has a four-digit
    // year, yet replies and file names show it as "01.09.24".
    std::string publish(const std::string& number, const std::string& text,
                        const std::string& date = "01.09.2024") {
        return replyTo(std::string("publlStol") + kInstitution + ";" + number + ";" + date + ";" +
                       text);
    }
    // Same layout with "pubdeStol" and no text field.
    std::string withdraw(const std::string& number, const std::string& date = "01.09.24") {
        return replyTo(std::string("pubdeStol") + kInstitution + ";" + number + ";" + date);
    }
};

// Menu 2 is published first and with the four-digit year form, yet the page lists menu 1 before
// it.
TEST_F(Menu, MenusPublishedOutOfOrderAppearInNumberOrder) {
    EXPECT_EQ(publish("2", kLunch), "soobsМеню на 01.09.24 успешно опубликовано");
    EXPECT_EQ(publish("1", kBreakfast, "01.09.24"), "soobsМеню на 01.09.24 успешно опубликовано");
    // The golden file holds the whole page, so a change to its header or footer shows up here too.
    EXPECT_EQ(readBytes(dayPage()), goldenFile("menu_two.ini"));
    // The menu file: the text, then the end marker.
    EXPECT_EQ(readBytes(menuFile("2")),
              "<p id=\"tip5\">\xCE\xE1\xE5\xE4</p>\xD1\xF3\xEF\r\n~end~\r\n");
}

TEST_F(Menu, PublicationSetsTheStampsAndLogs) {
    // A fixed clock makes the stamp values and the log line predictable.
    clock.set({2026, 12, 14, 12, 0, 7});
    publish("1", kBreakfast);
    const ChangeStamps& s = core.data.stamps;
    EXPECT_EQ(s.inf_menu_dat, "14.12.2026");
    EXPECT_EQ(s.inf_menu_tim, "12:00:07");
    EXPECT_EQ(s.inf_menu_soob, "12:00:07: опубликовано меню на 01.09.24");
    EXPECT_TRUE(s.inf_rasp_dat.empty());
    // info.ini holds one line of ten "$"-separated fields. Menu publication fills the fourth to
    // sixth (date, time, message) and leaves the rest empty.
    EXPECT_EQ(readTextLines(dir.path() / "raspisanie" / "info.ini"),
              std::vector<std::string>{
                  "$$$14.12.2026$12:00:07$12:00:07: опубликовано меню на 01.09.24$$$$"});
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"[14.12.2026] 12:00:07: Stol публикация меню на 01.09.24"});
}

// Only menus 1 to 10 reach the page, so menu 11 on its own produces a file but no page.
TEST_F(Menu, MenuElevenIsStoredButNeverShown) {
    EXPECT_EQ(publish("11", "одиннадцатое"), "soobsМеню на 01.09.24 успешно опубликовано");
    EXPECT_TRUE(std::filesystem::is_regular_file(menuFile("11")));
    EXPECT_FALSE(std::filesystem::exists(dayPage()));  // no menu 1 to 10: no page at all

    publish("10", "десятое");
    const auto page = readTextLines(dayPage());
    // The page has 25 header lines, one line per shown menu and a closing line. With menu 10 alone
    // that is 27 lines, and page[25] holds the first menu.
    ASSERT_EQ(page.size(), 25u + 1 + 1);
    EXPECT_EQ(page[25], "десятое<br><br>");
}

// Numbers are used as file names exactly as sent. "01" is stored but never matches a shown number,
// and withdrawing it leaves menu 1 and an identical page.
TEST_F(Menu, NumbersOneAndZeroOneAreDifferentFiles) {
    publish("01", "с нулём");
    EXPECT_TRUE(std::filesystem::is_regular_file(menuFile("01")));
    EXPECT_FALSE(std::filesystem::exists(dayPage()));
    publish("1", "без нуля");
    const auto page = readTextLines(dayPage());
    ASSERT_EQ(page.size(), 27u);
    EXPECT_EQ(page[25], "без нуля<br><br>");
    EXPECT_EQ(withdraw("01"), "soobsПубликация меню на 01.09.24 успешно отменена");
    EXPECT_TRUE(std::filesystem::is_regular_file(menuFile("1")));
    EXPECT_EQ(readTextLines(dayPage()), page);
}

// The four-digit withdrawal date names the same key as the publication. Removing the last menu
// deletes the page but keeps the date folder. Withdrawal writes a log line but leaves the stamps
// as they were.
TEST_F(Menu, WithdrawingTheOnlyMenuLeavesNoPageButTheFolder) {
    publish("3", kLunch);
    const auto stampsBefore = core.data.stamps.inf_menu_tim;
    clock.set({2026, 12, 14, 13, 0, 0});
    EXPECT_EQ(withdraw("3", "01.09.2024"), "soobsПубликация меню на 01.09.24 успешно отменена");
    EXPECT_FALSE(std::filesystem::exists(dayPage()));
    EXPECT_FALSE(std::filesystem::exists(menuFile("3")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "menu" / "01.09.24"));
    EXPECT_EQ(core.data.stamps.inf_menu_tim, stampsBefore);
    EXPECT_EQ(log.lines().back(), "[14.12.2026] 13:00:00: Stol отмена публикации меню на 01.09.24");
}

TEST_F(Menu, WithdrawingOneOfTwoRebuildsThePage) {
    publish("1", kBreakfast);
    publish("2", kLunch);
    withdraw("1");
    const auto page = readTextLines(dayPage());
    ASSERT_EQ(page.size(), 27u);
    EXPECT_EQ(page[25], std::string(kLunch) + "<br><br>");
}

// An unknown number and an unknown date both get the "not published" reply. The snapshot proves
// nothing changed, and the single log line is the publication's.
TEST_F(Menu, WithdrawingWhatWasNeverPublishedChangesNothing) {
    publish("1", kBreakfast);
    const auto before = snapshotTree(dir.path());
    EXPECT_EQ(withdraw("2"), "soobsМеню на 01.09.24 не было ранее опубликовано.");
    EXPECT_EQ(withdraw("1", "02.09.24"), "soobsМеню на 02.09.24 не было ранее опубликовано.");
    EXPECT_EQ(snapshotTree(dir.path()), before);
    EXPECT_EQ(log.lineCount(), 1u);
}

TEST_F(Menu, BadNumberOrDateChangesNothingAndGetsNoReply) {
    struct Case {
        const char* number;
        const char* date;
    };
    const Case cases[] = {
        {"", "01.09.24"},   {"1a", "01.09.24"},  {"-1", "01.09.24"},   {"+1", "01.09.24"},
        {" 1", "01.09.24"}, {"1.5", "01.09.24"}, {"..", "01.09.24"},   {"..\\1", "01.09.24"},
        {"1", ""},          {"1", "01.09"},      {"1", "01.09.24/.."}, {"1", "x.09.24"},
    };
    const auto before = snapshotTree(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(publish(c.number, "текст", c.date), "<none>") << c.number << " " << c.date;
        EXPECT_EQ(withdraw(c.number, c.date), "<none>") << c.number << " " << c.date;
    }
    // A bare command with no fields is refused the same way.
    EXPECT_EQ(replyTo("publlStol"), "<none>");
    EXPECT_EQ(snapshotTree(dir.path()), before);
    EXPECT_TRUE(core.data.stamps.inf_menu_dat.empty());
    EXPECT_EQ(log.lineCount(), 0u);
}

// The institution from the command heads the page, not the settings' organizac. Everything after
// the third ";" is the text, its own ";" included.
TEST_F(Menu, TextAndInstitutionAreCopiedAsSent) {
    EXPECT_EQ(replyTo("publlStolДругая школа;1;01.09.24;a;b;<b>c</b>;"),
              "soobsМеню на 01.09.24 успешно опубликовано");
    const auto page = readTextLines(dayPage());
    ASSERT_EQ(page.size(), 27u);
    EXPECT_EQ(page[24], "<p class=\"shadowtext\"><b>Другая школа</b></p>");
    EXPECT_EQ(page[25], "a;b;<b>c</b>;<br><br>");
}

TEST_F(Menu, LogSwitchOffWritesNoLines) {
    core.data.settings.CheckBox[4] = false;
    publish("1", kBreakfast);
    withdraw("1");
    EXPECT_EQ(log.lineCount(), 0u);
}

// Without the menu folder the command closes the connection instead of replying, and no stamp is
// set.
TEST_F(Menu, MissingMenuFolderClosesTheConnection) {
    std::filesystem::remove(dir.path() / "menu");
    const auto outcome = run(std::string("publlStolШкола;1;01.09.24;") + kLunch);
    EXPECT_TRUE(outcome.closeConnection);
    EXPECT_FALSE(outcome.reply.has_value());
    EXPECT_TRUE(core.data.stamps.inf_menu_dat.empty());
}

// Groups the tests that call Menu_Create directly on hand-written menu files.
class MenuCreate : public Menu {};

// Each menu contributes the lines before "~end~", joined with no separator, plus "<br><br>". A
// file without the marker contributes all its lines, and a file holding only the marker gives an
// empty entry. The absent menu 3 contributes no line at all.
TEST_F(MenuCreate, JoinsTheLinesBeforeTheEndMarker) {
    // Menu files written by hand: several lines, text after the marker, a file without marker.
    writeBytes(menuFile("1"), "a\r\nb\r\n~end~\r\nnot shown\r\n");
    writeBytes(menuFile("2"), "\xEE\xE1\xE5\xE4\r\nc");
    writeBytes(menuFile("4"), "~end~\r\n");
    Menu_Create(core.dir, "Школа", "01.09.24");
    const auto page = readTextLines(dayPage());
    // The 25 header lines, then menus 1, 2 and 4, then the closing line.
    ASSERT_EQ(page.size(), 25u + 3 + 1);
    EXPECT_EQ(page[25], "ab<br><br>");
    EXPECT_EQ(page[26], "обедc<br><br>");
    EXPECT_EQ(page[27], "<br><br>");
    EXPECT_EQ(page[28], "</body></html>");
}

// With no menu numbered 1 to 10, Menu_Create leaves an existing page as it is. By contrast, the
// page in WithdrawingTheOnlyMenuLeavesNoPageButTheFolder disappears on the withdrawal path.
TEST_F(MenuCreate, WithoutMenusAnOldPageStays) {
    writeBytes(dayPage(), "old page");
    writeBytes(menuFile("12"), "x\r\n~end~\r\n");
    Menu_Create(core.dir, "Школа", "01.09.24");
    EXPECT_EQ(readBytes(dayPage()), "old page");
}

}  // namespace
}  // namespace vedaris
