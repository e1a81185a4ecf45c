/*
 * Checks the user registry's loading, saving and lookup against users.ini files in a temporary
 * directory. The file holds one user per line as $-separated fields. The fixture turns UTF-8 test
 * text into cp1251 bytes before LoadUser reads it, so each test can state the file's contents in
 * readable form. Saved output is compared byte for byte with the cp1251 form of the expected text.
 */
#include "storage/user_registry.h"

#include <gtest/gtest.h>

#include "storage/text_codec.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vedaris {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

class UserRegistry : public ::testing::Test {
protected:
    // Writes the text over users.ini and loads it into a fresh table, so each call sees only the
    // text it was given.
    TMasLogIn loadFrom(const std::string& utf8Text) {
        writeBytes(file, utf8ToCp1251(utf8Text));
        TMasLogIn table;
        LoadUser(table, file);
        return table;
    }

    TempDir dir;
    // Each test gets its own fixture, so this file does not exist until a test writes or links it.
    std::filesystem::path file = dir.path() / "users.ini";
};

TEST_F(UserRegistry, LoadsStudentAndWritesTheSameLineBack) {
    // In the file the full name comes first and the active flag second, while in memory index 0
    // holds the flag and index 1 the name; the trailing $ and CRLF belong to the line format.
    const std::string line = "Петров Пётр$1$5А$Ученик$petrov$pw1$Нет$Нет$Нет$\r\n";
    const auto table = loadFrom(line);
    ASSERT_EQ(table.Count, 1);
    const auto& e = table.MLlogIn[0].MLlogIn;
    EXPECT_EQ(e[0], "1");
    EXPECT_EQ(e[1], "Петров Пётр");
    EXPECT_EQ(e[2], "5А");
    EXPECT_EQ(e[3], "Ученик");
    EXPECT_EQ(e[4], "petrov");
    EXPECT_EQ(e[5], "pw1");
    EXPECT_EQ(e[8], "Нет");

    const auto saved = dir.path() / "saved.ini";
    SaveUser(table, saved);
    // Byte equality shows that saving swaps the first two fields back and re-encodes to cp1251.
    EXPECT_EQ(readBytes(saved), utf8ToCp1251(line));
}

TEST_F(UserRegistry, RoundTripOfSeveralUsersKeepsOrder) {
    TMasLogIn table;
    for (int i = 0; i < 3; ++i) {
        TMassLogIn user;
        // User 1 is inactive, so the round trip must keep a "0" flag apart from the "1" flags
        // around it.
        user.MLlogIn = {i == 1 ? "0" : "1", "Name " + std::to_string(i), "", "Учитель",
                        "login" + std::to_string(i), "pw", "Да", "Да", "Нет"};
        table.MLlogIn.push_back(user);
    }
    table.Count = 3;
    SaveUser(table, file);
    TMasLogIn loaded;
    LoadUser(loaded, file);
    ASSERT_EQ(loaded.Count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.MLlogIn[i].MLlogIn, table.MLlogIn[i].MLlogIn);
}

TEST_F(UserRegistry, ActiveFlagIsNormalized) {
    // The flag values "yes", empty and " 1" each load as "0", and saving writes the loaded value
    // rather than the original text.
    const auto table = loadFrom("A$yes$$Учитель$a$p$Да$Да$Да$\r\nB$$$Учитель$b$p$Да$Да$Да$\r\nC$ 1$$Учитель$c$p$Да$Да$Да$\r\n");
    ASSERT_EQ(table.Count, 3);
    for (const auto& user : table.MLlogIn) EXPECT_EQ(user.MLlogIn[0], "0");
    const auto saved = usersFileText(table);
    EXPECT_NE(saved.find("A$0$"), std::string::npos);
}

TEST_F(UserRegistry, ShortLineLeavesTheRestEmptyAndCannotLogIn) {
    const auto table = loadFrom("Иванов$1$$\r\n");
    ASSERT_EQ(table.Count, 1);
    EXPECT_EQ(table.MLlogIn[0].MLlogIn[1], "Иванов");
    EXPECT_EQ(table.MLlogIn[0].MLlogIn[0], "1");
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(table.MLlogIn[0].MLlogIn[i], "");
    // The record's role field is empty, so no role code matches it, even with empty credentials.
    EXPECT_EQ(PoiskUser(table, "", "", "Uhit"), -1);

    // A full name alone leaves even the active flag empty, and is written back that way.
    const auto nameOnly = loadFrom("Петров$\r\n");
    ASSERT_EQ(nameOnly.Count, 1);
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(nameOnly.MLlogIn[0].MLlogIn[i], i == 1 ? "Петров" : "") << i;
    // An absent flag stays empty, unlike the empty flag field of line B above, which becomes "0";
    // saving still writes all nine separators.
    EXPECT_EQ(usersFileText(nameOnly), utf8ToCp1251("Петров$$$$$$$$$\r\n"));
}

TEST_F(UserRegistry, LoaderEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int expectedCount;
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"first line empty hides the file", "\r\nA$1$$Учитель$a$p$Да$Да$Да$\r\n", 0},
        {"empty line ends the content", "A$1$$Учитель$a$p$Да$Да$Да$\r\n\r\nB$1$$Учитель$b$p$Да$Да$Да$\r\n", 1},
        {"line without $ adds nothing", "no separator here\r\nA$1$$Учитель$a$p$Да$Да$Да$\r\n", 1},
        {"last line without line end", "A$1$$Учитель$a$p$Да$Да$Да$", 1},
        {"LF-only line ends", "A$1$$Учитель$a$p$Да$Да$Да$\nB$1$$Учитель$b$p$Да$Да$Да$\n", 2},
    };
    // The case name is streamed so a failure shows which input broke.
    for (const auto& c : cases) EXPECT_EQ(loadFrom(c.text).Count, c.expectedCount) << c.name;
}

TEST_F(UserRegistry, SurplusFieldsAndTrailingTextAreIgnored) {
    const auto table = loadFrom("A$1$$Учитель$a$p$Да$Да$Нет$extra$more$tail\r\n");
    ASSERT_EQ(table.Count, 1);
    EXPECT_EQ(table.MLlogIn[0].MLlogIn[8], "Нет");
    EXPECT_EQ(usersFileText(table), utf8ToCp1251("A$1$$Учитель$a$p$Да$Да$Нет$\r\n"));
}

TEST_F(UserRegistry, PoiskUserMatchesExactlyAndTakesTheFirst) {
    const auto table = loadFrom(
        "Dir$1$$Директор$boss$secret$Да$Да$Да$\r\n"
        "Blocked$0$$Учитель$t$pw$Да$Да$Да$\r\n"
        "Teacher$1$$Учитель$t$pw$Да$Да$Да$\r\n"
        "Twin$1$$Учитель$t$pw$Да$Да$Да$\r\n");
    struct Case {
        const char* login;
        const char* password;
        const char* role;
        int expected;
    };
    const Case cases[] = {
        {"boss", "secret", "Dire", 0},
        {"t", "pw", "Uhit", 2},        // the blocked record is skipped, the twin comes later
        {"boss", "secret", "Uhit", -1},  // another role's code
        {"t", "pw", "uhit", -1},       // codes are case-sensitive
        {"t", "pw", "Zvon", -1},
        {"t", "pw", "", -1},
        {"T", "pw", "Uhit", -1},
        {"t", "PW", "Uhit", -1},
        {"t ", "pw", "Uhit", -1},
        {"", "", "Uhit", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PoiskUser(table, c.login, c.password, c.role), c.expected)
            << c.login << "/" << c.password << "/" << c.role;
}

TEST_F(UserRegistry, EmptyTableFindsNobodyAndClears) {
    TMasLogIn table;
    EXPECT_EQ(PoiskUser(table, "a", "b", "Dire"), -1);
    // Clearing an already empty table leaves the count at zero.
    masClear(table);
    EXPECT_EQ(table.Count, 0);
    table = loadFrom("A$1$$Учитель$a$p$Да$Да$Да$\r\n");
    masClear(table);
    EXPECT_EQ(table.Count, 0);
    EXPECT_TRUE(table.MLlogIn.empty());
}

TEST_F(UserRegistry, FileThatExistsButCannotBeReadThrows) {
    std::filesystem::create_symlink("users.ini", file);  // a link to itself cannot be opened
    TMasLogIn table;
    EXPECT_THROW(LoadUser(table, file), std::system_error);
    // The failed load leaves the table's count at zero.
    EXPECT_EQ(table.Count, 0);
}

TEST_F(UserRegistry, SaveOfEmptyTableWritesZeroBytes) {
    // An empty table produces no bytes at all, not even a line end.
    SaveUser(TMasLogIn{}, file);
    EXPECT_EQ(readBytes(file), "");
}

}  // namespace
}  // namespace vedaris
