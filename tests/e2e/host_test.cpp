/*
 * Starts the built server program as a child process and checks its start-up and shutdown from
 * outside: the order of its start lines, the folders and error.ini pages it prepares, that both
 * ports listen and end signals close them with status zero, that a second copy sharing the runtime
 * directory is refused, and what happens without settings, with unread output, or when a start-up
 * step fails. Each fixture picks fresh free ports, and listening() tells whether a port accepts
 * connections.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "storage/text_codec.h"
#include "support/files.h"
#include "support/program_files.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

namespace vedaris {
namespace {

using namespace std::chrono_literals;
using testing::ServerProcess;
using testing::TcpClient;

// The TcpClient constructor throws std::runtime_error when it cannot connect, so the outcome of
// constructing a probe answers whether anything listens on the port.
bool listening(std::uint16_t port) {
    try {
        TcpClient probe(port);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

class Host : public ::testing::Test {
protected:
    // The HTTP start line is printed after the TCP one, as the first test checks, so once it
    // appears both services have been started.
    void startWithSettings() {
        testing::writeTestSettings(server.programDir(), tcpPort, httpPort);
        server.start();
        ASSERT_TRUE(server.waitForOutput(": запуск HTTP сервера ...")) << server.standardOutput();
    }

    ServerProcess server;
    std::uint16_t tcpPort = testing::freePort();
    std::uint16_t httpPort = testing::freePort();
};

TEST_F(Host, StartsBothServicesAndPreparesTheTree) {
    startWithSettings();
    const std::string out = server.standardOutput();
    // Both start lines are searched in the whole output so their order can be compared.
    const auto tcpLine = out.find(": запуск TCP сервера ...");
    ASSERT_NE(tcpLine, std::string::npos);
    EXPECT_LT(tcpLine, out.find(": запуск HTTP сервера ..."));
    EXPECT_TRUE(out.starts_with("["));
    EXPECT_TRUE(listening(tcpPort));
    EXPECT_TRUE(listening(httpPort));

    const auto& dir = server.programDir();
    for (const char* folder : {"news", "zametki", "raspisanie", "menu", "zvonok"})
        EXPECT_TRUE(std::filesystem::is_directory(dir / folder)) << folder;
    // The news and zametki pages are created empty.
    EXPECT_EQ(testing::readBytes(dir / "news" / "error.ini"), "");
    EXPECT_EQ(testing::readBytes(dir / "zametki" / "error.ini"), "");
    const std::string page = testing::readBytes(dir / "raspisanie" / "error.ini");
    // The page text plus the two bytes of its closing CR LF.
    EXPECT_EQ(page.size(), 509u + 2u);
    EXPECT_TRUE(page.ends_with("</html>\r\n"));
    // The file is stored in Windows-1251, so the expected text is encoded the same way before
    // searching.
    EXPECT_NE(page.find(utf8ToCp1251("Скоро!<br>На всех экранах смартфонов!")), std::string::npos);
    EXPECT_EQ(testing::readBytes(dir / "menu" / "error.ini"), page);
    // Start-up creates no users.ini.
    EXPECT_FALSE(std::filesystem::exists(dir / "users.ini"));
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(Host, EndSignalsCloseEverythingWithStatusZero) {
    // The same ServerProcess is restarted for each signal, with the settings written again each
    // time.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        startWithSettings();
        TcpClient client(tcpPort);
        EXPECT_EQ(server.stop(signal), 0) << signal;
        // A connection open at the time of the signal must be closed by the server, not left
        // hanging.
        EXPECT_TRUE(client.closedWithin(2s));
        EXPECT_FALSE(listening(tcpPort));
        EXPECT_FALSE(listening(httpPort));
        // Ending the program stops the services without the stop lines of the button.
        EXPECT_EQ(server.standardOutput().find("остановлен"), std::string::npos);
        EXPECT_EQ(server.standardError().find("question"), std::string::npos);
    }
}

TEST_F(Host, ASecondCopyIsRefusedAndTheFirstKeepsServing) {
    startWithSettings();
    ServerProcess second;
    testing::writeTestSettings(second.programDir(), testing::freePort(), testing::freePort());
    // The second copy has its own program directory and ports; only the runtime directory it is
    // handed is shared with the first, so the refusal must come from there.
    second.start({"XDG_RUNTIME_DIR=" + server.programDir().string()});
    // Being refused still ends with status zero, and nothing reaches standard output.
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_NE(second.standardError().find("Программа уже запущена"), std::string::npos);
    EXPECT_EQ(second.standardOutput(), "");

    TcpClient client(tcpPort);
    // The first copy still answers on TCP after the refused start.
    client.sendLine("conecZvon");
    EXPECT_EQ(client.receive(5), "conec");
    EXPECT_EQ(server.stop(), 0);

    // Once the first copy has ended, a new one starts normally.
    server.start();
    EXPECT_TRUE(server.waitForOutput(": запуск HTTP сервера ..."));
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(Host, WithoutSettingsTheStartStopsAtTheFieldCheckAndKeepsRunning) {
    server.start();
    ASSERT_TRUE(server.waitForOutput(": не заполнены ВСЕ поля раздаела Порт")) << server.standardOutput();
    // No start line is printed, yet the zvonok folder exists, so folder preparation runs before
    // the field check.
    EXPECT_EQ(server.standardOutput().find("запуск"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(server.programDir() / "zvonok"));
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(Host, KeepsServingWhenNobodyReadsItsStandardOutput) {
    testing::writeTestSettings(server.programDir(), tcpPort, httpPort);
    server.start({}, false);
    // Every log line meets a closed pipe from the first start line on.
    std::optional<TcpClient> client;
    // No start line can be awaited on an unread output, so the port is polled every 10 ms for up
    // to 10 s instead.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!client && std::chrono::steady_clock::now() < deadline) {
        try {
            client.emplace(tcpPort);
        } catch (const std::runtime_error&) {
            std::this_thread::sleep_for(10ms);
        }
    }
    ASSERT_TRUE(client.has_value());
    client->sendLine("conecZvon");
    EXPECT_EQ(client->receive(5), "conec");
    EXPECT_EQ(server.stop(), 0);
}

TEST_F(Host, StartUpErrorIsShownAndTheRestIsSkipped) {
    testing::writeTestSettings(server.programDir(), tcpPort, httpPort);
    // A folder where raspisanie\error.ini should be written makes that step fail.
    std::filesystem::create_directories(server.programDir() / "raspisanie" / "error.ini");
    server.start();
    // The failure is reported on standard error with an "error: " prefix.
    ASSERT_TRUE(server.waitForErrorOutput("error: ")) << server.standardError();
    // The failing step ends start-up: no TCP service and no zvonok folder, which is prepared
    // later.
    EXPECT_FALSE(listening(tcpPort));
    EXPECT_FALSE(std::filesystem::exists(server.programDir() / "zvonok"));
    // The process itself keeps running until stopped and then exits with zero.
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace vedaris
