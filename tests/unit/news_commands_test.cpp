/*
 * Exercises the announcement ("news") and note ("zame") commands: V queries rights, S appends a
 * record and D deletes the sender's records. Each line is a five-character code, a four-character
 * role and the login, then S-separated fields starting with the password. The fixture's users
 * decide who may view, add or write notes. Records land one per line in news/data.ini or
 * zametki/data.ini, converted with utf8ToCp1251, ended by CRLF, and with login and password passed
 * through StrToHex. Posting an announcement also rewrites info.ini.
 */
#include <gtest/gtest.h>

#include "common/fields.h"
#include "storage/hex_codec.h"
#include "storage/text_codec.h"
#include "storage/text_file.h"
#include "support/core_fixture.h"
#include "support/files.h"

namespace vedaris {
namespace {

using testing::readBytes;
using testing::writeBytes;

// S holds simv as a std::string, so lines can be built with +.
const std::string S(simv);

class NewsCommands : public testing::CoreFixture {
protected:
    // The columns are laid out in the comment above. The inactive "blocked" user fails every
    // command. CheckBox[1] and CheckBox[2] together switch on the log lines these tests check.
    NewsCommands() {
        std::filesystem::create_directories(dir.path() / "news");
        std::filesystem::create_directories(dir.path() / "zametki");
        std::filesystem::create_directories(dir.path() / "raspisanie");
        //       active name            class  role        login     pw    view  add   notes
        addUser({"1", "Иванов Иван", "", "Учитель", "ivanov", "pw", "Да", "Да", "Да"});
        addUser({"1", "Петров Пётр", "5А", "Ученик", "petrov", "pw", "Да", "Нет", "Да"});
        addUser({"1", "Сидорова", "", "Родитель", "sid", "pw", "Нет", "Да", "Нет"});
        addUser({"0", "Блок", "", "Учитель", "blocked", "pw", "Да", "Да", "Да"});
        core.data.settings.CheckBox[1] = true;
        core.data.settings.CheckBox[2] = true;
    }

    std::string newsFile() { return readBytes(dir.path() / "news" / "data.ini"); }
    std::string notesFile() { return readBytes(dir.path() / "zametki" / "data.ini"); }
    std::string infoFile() { return readBytes(dir.path() / "raspisanie" / "info.ini"); }

    // For example, post("newsS", "Uhit", "ivanov", {"img", "t"}) gives "newsSUhitivanov" + S +
    // "pw" + S + "img" + S + "t" + S. Every fixture user has the password "pw".
    static std::string post(const std::string& code, const std::string& role, const std::string& login,
                            const std::vector<std::string>& fields) {
        std::string line = code + role + login + S + "pw" + S;
        for (const auto& field : fields) line += field + S;
        return line;
    }
};

// newsV answers 1 or 0 for the add right of a user allowed to view. zameV answers 1 for a user
// with the notes right. A role that differs from the user's, a view or notes flag set to no, an
// inactive user or a wrong password all give "error". Queries log nothing.
TEST_F(NewsCommands, RightsQueries) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"newsVUhitivanov;pw;", "newsV1"},  {"newsVUcheivanov;pw;", "error"},
        {"newsVUchepetrov;pw;", "newsV0"},  {"newsVRodisid;pw;", "error"},  // may not view
        {"newsVUhitblocked;pw;", "error"},  {"newsVUhitivanov;bad;", "error"},
        {"zameVUhitivanov;pw;", "zameV1"},  {"zameVUchepetrov;pw;", "zameV1"},
        {"zameVRodisid;pw;", "error"},      {"zameVUhitblocked;pw;", "error"},
    };
    for (const auto& c : cases) EXPECT_EQ(replyTo(c.line), c.reply) << c.line;
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(NewsCommands, PostingAnAnnouncementWritesTheRecordStampsAndLog) {
    // Queued values come out in order. 2 selects the third colour in the list of
    // EveryColourIsOneOfTheSeven.
    random.push(2);  // the third colour
    EXPECT_EQ(replyTo(post("newsS", "Uhit", "ivanov", {"img", "Собрание в 15:00"})), "<none>");
    // The record holds date, time, hex login, hex password, name, role, text and colour, each
    // followed by S. The first field after the password ("img") is not stored.
    const std::string record = "14.12.2026" + S + "9:30:00" + S + StrToHex("ivanov") + S + StrToHex("pw") + S +
                               "Иванов Иван" + S + "Учитель" + S + "Собрание в 15:00" + S + "#ffC71585" + S;
    EXPECT_EQ(newsFile(), utf8ToCp1251(record) + "\r\n");
    // Here the seventh to ninth of the ten "$"-separated fields hold date, time and message. The
    // menu fields stay empty.
    EXPECT_EQ(infoFile(), utf8ToCp1251("$$$$$$14.12.2026$9:30:00$9:30:00: новое объявление от  Иванов Иван$\r\n"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[14.12.2026] 9:30:00: ivanov Uhit добавление новости"});

    // A second post appends a line, keeps the first one byte for byte and puts the new time into
    // info.ini.
    clock.set({2026, 12, 14, 10, 0, 0});
    run(post("newsS", "Uhit", "ivanov", {"", "Второе"}));
    const auto lines = splitLines(cp1251ToUtf8(newsFile()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], record);
    EXPECT_TRUE(lines[1].starts_with("14.12.2026" + S + "10:00:00" + S));
    EXPECT_NE(infoFile().find("10:00:00$"), std::string::npos);
}

TEST_F(NewsCommands, PupilNotesCarryRoleThenNameAndClassAndLeaveStampsAlone) {
    // Notes take a date field before the text and store it verbatim and unchecked. The role comes
    // before the name, and the name carries the class. Notes leave info.ini alone. With no queued
    // value the colour is the first in the list.
    run(post("zameS", "Uche", "petrov", {"img", "не дата", "Заметка"}));
    const std::string record = "не дата" + S + "9:30:00" + S + StrToHex("petrov") + S + StrToHex("pw") + S +
                               "Ученик" + S + "Петров Пётр 5А" + S + "Заметка" + S + "#ffB22222" + S;
    EXPECT_EQ(notesFile(), utf8ToCp1251(record) + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "raspisanie" / "info.ini"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[14.12.2026] 9:30:00: petrov Uche добавление заметки"});
}

TEST_F(NewsCommands, PostingNeedsTheUserAndTheRight) {
    // Refused for a missing right, an inactive user, a role that does not match, or missing
    // separators. None of them replies, closes the connection, creates a file or logs.
    const std::string refused[] = {
        post("newsS", "Uche", "petrov", {"", "нет права"}),   // may not add announcements
        post("zameS", "Rodi", "sid", {"", "d", "нет права"}),  // may not add notes
        post("newsS", "Uhit", "blocked", {"", "blocked"}),
        post("newsS", "Dire", "ivanov", {"", "wrong role"}),
        "newsSUhitivanov",                                    // separators missing
    };
    for (const auto& line : refused) {
        const auto outcome = run(line);
        EXPECT_FALSE(outcome.reply.has_value());
        EXPECT_FALSE(outcome.closeConnection);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "news" / "data.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "zametki" / "data.ini"));
    EXPECT_EQ(log.lineCount(), 0u);
}

// The text needs its trailing separator. Without it, the stored text between role and colour is
// empty.
TEST_F(NewsCommands, TextWithoutItsSeparatorIsEmpty) {
    run("newsSUhitivanov" + S + "pw" + S + "img" + S + "no separator");
    const auto lines = splitLines(cp1251ToUtf8(newsFile()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Учитель" + S + S + "#ff"), std::string::npos);
}

TEST_F(NewsCommands, EveryColourIsOneOfTheSeven) {
    // Queued values 0 to 6 select the colours in the order listed below.
    for (int i = 0; i < 7; ++i) random.push(i);
    for (int i = 0; i < 7; ++i) run(post("newsS", "Uhit", "ivanov", {"", "t"}));
    const auto lines = splitLines(cp1251ToUtf8(newsFile()));
    const char* expected[] = {"#ffB22222", "#ff008000", "#ffC71585", "#ffFF8C00",
                              "#ff6A5ACD", "#ffA0522D", "#ff000080"};
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(lines[i].ends_with(S + expected[i] + S)) << lines[i];
}

TEST_F(NewsCommands, AnEmptyLineEndsTheFileAndIsDroppedByTheNextWrite) {
    // Reading stops at the first empty line, so "lost" is dropped when the file is rewritten with
    // the new record.
    writeBytes(dir.path() / "news" / "data.ini", "first\r\n\r\nlost\r\n");
    run(post("newsS", "Uhit", "ivanov", {"", "new"}));
    const auto lines = splitLines(cp1251ToUtf8(newsFile()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first");
}

TEST_F(NewsCommands, DeletingRemovesOnlyTheUsersOwnMatchingRecords) {
    random.push(0), random.push(0), random.push(0);
    run(post("newsS", "Uhit", "ivanov", {"", "Первое"}));
    run(post("newsS", "Uhit", "ivanov", {"", "Второе"}));
    run(post("zameS", "Uche", "petrov", {"", "01.01.2027", "Чужая"}));
    const auto lines = splitLines(cp1251ToUtf8(newsFile()));
    ASSERT_EQ(lines.size(), 2u);

    // Another user sending the exact text removes nothing.
    run("newsDUchepetrov" + S + "pw" + S + lines[0]);
    EXPECT_EQ(splitLines(cp1251ToUtf8(newsFile())).size(), 2u);

    // The text is matched against the start of each record; here it is the whole first record.
    run("newsDUhitivanov" + S + "pw" + S + lines[0]);
    EXPECT_EQ(splitLines(cp1251ToUtf8(newsFile())), std::vector<std::string>{lines[1]});

    // An empty record text removes all of the user's records, leaving an empty file.
    run("newsDUhitivanov" + S + "pw" + S);
    // An empty text is a prefix of every record, so all of the sender's announcements go. The file
    // stays, now empty.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "news" / "data.ini"));
    EXPECT_EQ(newsFile(), "");

    // Notes are a separate file.
    EXPECT_EQ(splitLines(cp1251ToUtf8(notesFile())).size(), 1u);
    // The delete request is logged, and the other user's note in the separate file remains.
    EXPECT_EQ(log.lines().back(), "[14.12.2026] 9:30:00: ivanov Uhit запрос на удаление новости");
}

TEST_F(NewsCommands, DeletingByPrefixAndWithoutFile) {
    // Deleting when there is no data.ini creates none, but the request is still logged.
    run("zameDUhitivanov" + S + "pw" + S + "x");  // no file yet: nothing happens
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "zametki" / "data.ini"));
    EXPECT_EQ(log.lines().back(), "[14.12.2026] 9:30:00: ivanov Uhit запрос на удаление заметки");

    run(post("zameS", "Uhit", "ivanov", {"", "01.01.2027", "a"}));
    run(post("zameS", "Uhit", "ivanov", {"", "02.01.2027", "b"}));
    // "01.01" matches the record dated 01.01.2027 and not the one dated 02.01.2027.
    run("zameDUhitivanov" + S + "pw" + S + "01.01");
    const auto lines = splitLines(cp1251ToUtf8(notesFile()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("02.01.2027"));

    // With a wrong password the remaining note stays.
    run("zameDUhitivanov" + S + "bad" + S + "");  // unknown user: nothing removed, no log
    EXPECT_EQ(splitLines(cp1251ToUtf8(notesFile())).size(), 1u);
}

TEST_F(NewsCommands, LoggingSwitchesOffWriteNoLines) {
    core.data.settings.CheckBox[1] = false;
    core.data.settings.CheckBox[2] = false;
    run(post("newsS", "Uhit", "ivanov", {"", "a"}));
    run(post("zameS", "Uhit", "ivanov", {"", "d", "a"}));
    run("newsDUhitivanov" + S + "pw" + S + "x");
    run("zameDUhitivanov" + S + "pw" + S + "x");
    EXPECT_EQ(log.lineCount(), 0u);
}

// A data.ini that exists but cannot be opened (here a link to itself) is no empty list: the
// command fails instead of rewriting the file with its new line alone.
TEST_F(NewsCommands, UnreadableRecordFileClosesTheConnectionAndIsLeftAlone) {
    // A symlink named data.ini that points to itself exists as an entry yet cannot be opened.
    for (const char* folder : {"news", "zametki"})
        std::filesystem::create_symlink("data.ini", dir.path() / folder / "data.ini");
    const std::string lines[] = {
        post("newsS", "Uhit", "ivanov", {"", "a"}),
        post("zameS", "Uhit", "ivanov", {"", "d", "a"}),
        "newsDUhitivanov" + S + "pw" + S,
        "zameDUhitivanov" + S + "pw" + S,
    };
    // Posting and deleting both close the connection without a reply.
    for (const auto& line : lines) {
        const auto outcome = run(line);
        EXPECT_TRUE(outcome.closeConnection) << line;
        EXPECT_FALSE(outcome.reply.has_value()) << line;
    }
    // The links survive every command, and nothing is logged.
    for (const char* folder : {"news", "zametki"})
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / folder / "data.ini")) << folder;
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(NewsCommands, MissingFolderClosesTheConnection) {
    // Without the news folder, posting closes the connection.
    std::filesystem::remove_all(dir.path() / "news");
    EXPECT_TRUE(run(post("newsS", "Uhit", "ivanov", {"", "a"})).closeConnection);
}

}  // namespace
}  // namespace vedaris
