/*
 * Checks announcements and notes end to end: lines posted over TCP are stored under news and
 * zametki, and the HTTP service serves those files and the change stamps. The users are a teacher
 * allowed to view and add both, and a student allowed to add notes but not announcements. A later
 * view request on the same connection serves as a barrier, since its reply comes only after the
 * lines before it were handled. Records are built and split with the separator held in S.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "common/fields.h"
#include "storage/hex_codec.h"
#include "storage/text_codec.h"
#include "storage/text_file.h"
#include "support/files.h"
#include "support/http_client.h"
#include "support/program_files.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

namespace vedaris {
namespace {

using testing::HttpClient;
using testing::ServerProcess;
using testing::TcpClient;

// The separator as a string, so it can be joined into request lines.
const std::string S(simv);

class News : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeTestSettings(server.programDir(), tcpPort, httpPort);
        testing::writeTestUsers(server.programDir(), {"Иванов Иван$1$$Учитель$ivanov$pw$Да$Да$Да$",
                                                      "Петров Пётр$1$7Б$Ученик$petrov$pw$Да$Нет$Да$"});
        server.start();
        ASSERT_TRUE(server.waitForOutput(": запуск HTTP сервера ...")) << server.standardOutput();
    }
    void TearDown() override { EXPECT_EQ(server.stop(), 0); }

    testing::HttpResponse fetch(const std::string& target) {
        HttpClient http(httpPort);
        return http.get(target, testing::basicAuthorization("web", "webpass"));
    }

    ServerProcess server;
    std::uint16_t tcpPort = testing::freePort();
    std::uint16_t httpPort = testing::freePort();
};

TEST_F(News, PostedAnnouncementIsServedByteForByteWithNewStamps) {
    TcpClient client(tcpPort);
    // View request of the teacher, login and password ended by ";".
    client.sendLine("newsVUhitivanov;pw;");
    EXPECT_EQ(client.receive(6), "newsV1");
    client.sendLine("newsSUhitivanov" + S + "pw" + S + "img" + S + "Родительское собрание в 18:00" + S);
    client.sendLine("newsVUhitivanov;pw;");  // answered only after the post was handled
    EXPECT_EQ(client.receive(6), "newsV1");

    const auto list = fetch("/news/data.ini");
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.header("content-type"), "text/html; charset=windows-1251");
    EXPECT_EQ(list.header("cache-control"), "no-cache");
    // The served body is exactly the stored file, with no re-encoding.
    EXPECT_EQ(list.body, testing::readBytes(server.programDir() / "news" / "data.ini"));
    // Decoded from Windows-1251 first, then split into lines.
    const auto lines = splitLines(cp1251ToUtf8(list.body));
    ASSERT_EQ(lines.size(), 1u);
    std::string record = lines[0];
    // Date and time lead the record and are kept to check the stamps below.
    const std::string date = takeField(record, simv);
    const std::string time = takeField(record, simv);
    // Login and password are stored hex-encoded, followed by name and role from the users file and
    // then the text; the posted "img" field is not among them.
    const std::string expectedStart = StrToHex("ivanov") + S + StrToHex("pw") + S + "Иванов Иван" + S +
                                      "Учитель" + S + "Родительское собрание в 18:00" + S;
    ASSERT_TRUE(record.starts_with(expectedStart)) << record;
    const std::string colour = record.substr(expectedStart.size());
    const std::set<std::string> colours = {"#ffB22222", "#ff008000", "#ffC71585", "#ffFF8C00",
                                           "#ff6A5ACD", "#ffA0522D", "#ff000080"};
    // The trailing separator is cut off before the colour is looked up among the seven allowed
    // values.
    EXPECT_TRUE(colours.contains(colour.substr(0, colour.size() - 1)) && colour.ends_with(S)) << colour;
    EXPECT_TRUE(list.body.ends_with("\r\n"));

    const auto stamps = fetch("/x" "ivanov&pw&Uhit&/raspisanie/info.ini");
    ASSERT_EQ(stamps.status, 200);
    // Six empty fields, then the post's date and time, then the time joined to the notice naming
    // the author.
    EXPECT_EQ(stamps.body, utf8ToCp1251("$$$$$$" + date + "$" + time + "$" + time +
                                        ": новое объявление от  Иванов Иван$\r\n"));
    EXPECT_TRUE(server.waitForOutput(": ivanov Uhit добавление новости"));
    EXPECT_TRUE(server.waitForOutput(": ivanov Uhit просмотр новой информации"));
}

TEST_F(News, ConcurrentPostsAreNeverInterleaved) {
    // Two connections each post 40 notes of 200 repeated letters at the same time.
    constexpr int kPerClient = 40;
    std::vector<std::thread> posters;
    for (const char* login : {"ivanov", "petrov"}) {
        posters.emplace_back([&, login] {
            TcpClient client(tcpPort);
            const std::string role = std::string(login) == "ivanov" ? "Uhit" : "Uche";
            for (int i = 0; i < kPerClient; ++i) {
                client.sendLine("zameS" + role + login + S + "pw" + S + S + "01.01.2027" + S +
                                std::string(200, 'a' + i % 26) + S);
            }
            // The view reply is awaited so all of this connection's posts are handled before the
            // thread ends.
            client.sendLine("zameV" + role + login + ";pw;");
            client.receive(6);
        });
    }
    for (auto& poster : posters) poster.join();
    const auto lines = readTextLines(server.programDir() / "zametki" / "data.ini");
    // 80 lines, each with exactly eight vertical-tab separators, so no record was split or mixed
    // with another.
    ASSERT_EQ(lines.size(), 2u * kPerClient);
    for (const auto& line : lines) {
        int fields = 0;
        for (const char c : line) fields += c == '\v';
        EXPECT_EQ(fields, 8) << line;
    }
}

TEST_F(News, DeletionOverTcpIsSeenOverHttp) {
    TcpClient client(tcpPort);
    client.sendLine("zameSUhitivanov" + S + "pw" + S + S + "02.02.2027" + S + "первая" + S);
    client.sendLine("zameSUhitivanov" + S + "pw" + S + S + "03.02.2027" + S + "вторая" + S);
    // Deletes the note of 02.02.2027, leaving the one of 03.02.2027.
    client.sendLine("zameDUhitivanov" + S + "pw" + S + "02.02.2027");
    client.sendLine("zameVUhitivanov;pw;");
    EXPECT_EQ(client.receive(6), "zameV1");
    // Only the second note is served after the deletion, with its date leading the record.
    const auto lines = splitLines(cp1251ToUtf8(fetch("/zametki/data.ini").body));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("03.02.2027" + S));
    EXPECT_NE(lines[0].find(S + "вторая" + S), std::string::npos);
}

}  // namespace
}  // namespace vedaris
