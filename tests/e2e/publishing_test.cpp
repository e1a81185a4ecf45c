/*
 * Checks the publishing commands of the TCP service against golden files and the HTTP service: a
 * timetable and two menus are written under raspisanie and menu and served byte for byte under
 * both date forms, a withdrawal removes the file, refused publications get no reply and write
 * nothing, and two clients relay a game move through a room. Requests on one connection are
 * answered in order, which the tests use to tell when earlier lines were handled. HTTP bodies are
 * fetched with the curl command-line tool.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "support/files.h"
#include "support/golden.h"
#include "support/program_files.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

namespace vedaris {
namespace {

using testing::goldenFile;
using testing::readBytes;
using testing::ServerProcess;
using testing::TcpClient;

// The school name matches the one SetUp gives the settings; the date has a four-digit year but the
// file is stored under 01.09.24.
constexpr const char* kTimetableLine =
    "publlDispШкола №1;01.09.2024;5А$5Б$6А$||Математика$каб. 12$Русский язык$каб. 3$"
    "Физкультура$зал$|Литература$каб. 7$История$|";

class Publishing : public ::testing::Test {
protected:
    void SetUp() override {
        // The school name is set here; a publication naming another school, even one differing
        // only in case, is refused.
        testing::writeTestSettings(server.programDir(), tcpPort, httpPort, "Школа №1");
        // Start-up keeps existing folders; made here so the test does not rely on its order.
        std::filesystem::create_directories(server.programDir() / "raspisanie");
        std::filesystem::create_directories(server.programDir() / "menu");
        server.start();
        ASSERT_TRUE(server.waitForOutput(": запуск TCP сервера ...")) << server.standardOutput();
    }
    void TearDown() override { EXPECT_EQ(server.stop(), 0); }

    // The body of an HTTP GET with the test installation's credentials.
    std::string fetch(const std::string& path) {
        // -s keeps progress text out of the body, -u sends the Basic credentials, and --max-time 5
        // bounds a request that never ends.
        const std::string command =
            "curl -s --max-time 5 -u web:webpass http://127.0.0.1:" + std::to_string(httpPort) +
            path;
        // pclose runs when the function returns; if popen fails the pointer is null, the loop does
        // not run and the body is empty.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string body;
        char buffer[4096];
        // Reads 4096-byte chunks until fread returns zero.
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
            body.append(buffer, n);
        return body;
    }

    std::string request(TcpClient& client, const std::string& line, const std::string& expected) {
        client.sendLine(line);
        // Reads only as many bytes as the expected reply, so a following reply stays on the line
        // for the next call.
        return client.receive(expected.size());
    }

    ServerProcess server;
    std::uint16_t tcpPort = testing::freePort();
    std::uint16_t httpPort = testing::freePort();
};

TEST_F(Publishing, TimetableIsPublishedOverTcpAndServedOverHttp) {
    TcpClient dispatcher(tcpPort);
    // The reply repeats the date in the two-digit form of the stored name.
    const std::string published = "soobsРасписание на 01.09.24 успешно опубликовано";
    EXPECT_EQ(request(dispatcher, kTimetableLine, published), published);

    const std::string golden = goldenFile("timetable_3x2.ini");
    EXPECT_EQ(readBytes(server.programDir() / "raspisanie" / "01.09.24.ini"), golden);
    // Four- and two-digit year paths both serve the one stored file.
    EXPECT_EQ(fetch("/raspisanie/01.09.2024.ini"), golden);
    EXPECT_EQ(fetch("/raspisanie/01.09.24.ini"), golden);

    const std::string withdrawn = "soobsПубликация расписания на 01.09.24 успешно отменена";
    // A withdrawal names role code and stored date.
    EXPECT_EQ(request(dispatcher, "pubdeDisp01.09.24", withdrawn), withdrawn);
    EXPECT_FALSE(std::filesystem::exists(server.programDir() / "raspisanie" / "01.09.24.ini"));
    // After the withdrawal the path no longer yields the golden bytes.
    EXPECT_NE(fetch("/raspisanie/01.09.24.ini"), golden);
    EXPECT_NE(server.standardOutput().find(": Disp отмена публикации расписания на 01.09.24"),
              std::string::npos);
}

TEST_F(Publishing, MenusArePublishedOverTcpAndServedOverHttp) {
    TcpClient canteen(tcpPort);
    const std::string published = "soobsМеню на 01.09.24 успешно опубликовано";
    // Two menus for one date, number 2 first, the date once with two and once with four digits;
    // both end up in one file.
    EXPECT_EQ(
        request(canteen, "publlStolГимназия \"Ромашка\";2;01.09.24;<p id=\"tip5\">Обед</p>Суп",
                published),
        published);
    // The second menu's text holds a ";" of its own and is still published.
    EXPECT_EQ(request(canteen,
                      "publlStolГимназия \"Ромашка\";1;01.09.2024;<p id=\"tip6\">Завтрак</p><table "
                      "class=\"cwdtable\"><tr><td>Каша; чай</td></tr></table>",
                      published),
              published);

    const std::string golden = goldenFile("menu_two.ini");
    EXPECT_EQ(readBytes(server.programDir() / "menu" / "01.09.24.ini"), golden);
    EXPECT_EQ(fetch("/menu/01.09.2024.ini"), golden);
    EXPECT_EQ(fetch("/menu/01.09.24.ini"), golden);
}

TEST_F(Publishing, RefusedPublicationsGetNoReplyAndTheConnectionGoesOn) {
    TcpClient dispatcher(tcpPort);
    dispatcher.sendLine("publlDispШкола №1;01.09.24;5А$||a$b$c$d$|");  // two cells, one class
    // A malformed date.
    dispatcher.sendLine("publlDispШкола №1;1.x.24;5А$||a$|");
    // An order number that is not a number.
    dispatcher.sendLine("publlStolШкола №1;1a;01.09.24;меню");
    // Lines are answered in order: when the first bytes to come are the refusal of the next
    // line, the three lines before it got no reply.
    EXPECT_EQ(request(dispatcher, "publlDispшкола №1;01.09.24;", "soobsHalt"), "soobsHalt");
    // Neither a menu file with nor one without the .ini ending was written.
    for (const char* written : {"raspisanie/01.09.24.ini", "menu/01.09.24", "menu/01.09.24.ini"})
        EXPECT_FALSE(std::filesystem::exists(server.programDir() / written)) << written;
}

TEST_F(Publishing, TwoPlayersRelayAMoveThroughARoom) {
    TcpClient creator(tcpPort);
    TcpClient second(tcpPort);
    creator.sendLine("gameeUche00партия;");
    // The reply is "gameegdem;" then the creator's player number and the starting player, one
    // character each.
    const std::string created = creator.receive(std::string("gameegdem;1;1;").size());
    ASSERT_EQ(created.substr(0, 10), "gameegdem;");
    const std::string creatorNumber = created.substr(10, 1);
    const std::string starter = created.substr(12, 1);
    // The joining player gets the other of the numbers 1 and 2.
    const std::string secondNumber = creatorNumber == "1" ? "2" : "1";
    const std::string joined = "gameegdem;" + secondNumber + ";" + starter + ";";
    EXPECT_EQ(request(second, "gameeUche01партия;", joined), joined);
    // The "02" poll is answered with "gameerasst;".
    EXPECT_EQ(request(creator, "gameeUche02партия;", "gameerasst;"), "gameerasst;");

    // The move carries the sender's player number.
    creator.sendLine("gameeUche05партия;" + creatorNumber + ";ход;1");
    // Lines of one connection are handled in order: once "02" is answered, the move is stored.
    EXPECT_EQ(request(creator, "gameeUche02партия;", "gameerasst;"), "gameerasst;");
    // The other player fetches the move with its own number.
    EXPECT_EQ(request(second, "gameeUche06партия;" + secondNumber + ";", "gameehod;ход;1"),
              "gameehod;ход;1");
    // The move was handed over once: the second fetch gets nothing, so the next bytes on the
    // line answer the poll after it.
    second.sendLine("gameeUche06партия;" + secondNumber + ";");
    EXPECT_EQ(request(second, "gameeUche02партия;", "gameerasst;"), "gameerasst;");
}

}  // namespace
}  // namespace vedaris
