/*
 * Runs the real server as a child process and talks to its TCP service over loopback, checking
 * each reply against the expected bytes. SetUp writes setting.ini and users.ini into the server's
 * program folder, starts the server and waits for the TCP start-up line on standard output before
 * any test connects. TearDown requires exit status 0 after SIGTERM. Expected handshakes are built
 * by handshakeOf from the values the fixture wrote, so only the notes field differs between cases.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/program_files.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

namespace vedaris {
namespace {

using namespace std::chrono_literals;
using testing::ServerProcess;
using testing::TcpClient;

class TcpService : public ::testing::Test {
protected:
    void SetUp() override {
        // The HTTP port is picked here and never kept; httpPortText reads it back from setting.ini
        // when a handshake is built.
        testing::writeTestSettings(server.programDir(), tcpPort, testing::freePort(), "abc");
        // The two accounts differ in the second field and the login; the test expects the
        // "blocked" login to be refused even with the right password.
        testing::writeTestUsers(server.programDir(),
                                {"Иванов Иван$1$$Учитель$ivanov$pw$Да$Да$Да$",
                                 "Блок$0$$Учитель$blocked$pw$Да$Да$Да$"});
        server.start();
        // Connecting before this line appears could fail, because the listener may not be up yet;
        // on failure the collected output is printed.
        ASSERT_TRUE(server.waitForOutput(": запуск TCP сервера ...")) << server.standardOutput();
    }
    void TearDown() override { EXPECT_EQ(server.stop(), 0); }

    // A handshake reply has no terminator, so tests read exactly its length; "1" comes back for
    // the ivanov login and "0" for the plain conecZvon greeting.
    std::string handshakeOf(const std::string& addNotes) {
        return "conec2.0.1$" + httpPortText() + "$8081$+7 000 000-00-00$school.example$office@school.example$"
               "vk.com/school$" + addNotes + "$web$webpass$616263$";
    }
    std::string httpPortText() {
        const auto settings = SetLoad(server.programDir() / "setting.ini");
        return settings.sEdit8;
    }

    ServerProcess server;
    // Initialized before SetUp runs, so the same port goes into setting.ini and into every
    // TcpClient.
    std::uint16_t tcpPort = testing::freePort();
};

TEST_F(TcpService, HandshakeCases) {
    TcpClient client(tcpPort);
    struct Case {
        const char* line;
        std::string reply;
    };
    // All cases share one connection, which shows that a refused login leaves the connection open
    // for the next line.
    const Case cases[] = {
        {"conecUhitivanov;pw;", handshakeOf("1")},
        {"conecUhitivanov;bad;", "error"},
        {"conecUhitblocked;pw;", "error"},
        {"conecDireivanov;pw;", "error"},
        {"conecZvon", handshakeOf("0")},
    };
    for (const auto& c : cases) {
        client.sendLine(c.line);
        EXPECT_EQ(client.receive(c.reply.size()), c.reply) << c.line;
    }
    // sendLine appends LF, so this line ends in CR LF, and the reply must equal the plain-LF one.
    client.sendLine("conecUhitivanov;pw;\r");  // CR LF line end
    EXPECT_EQ(client.receive(handshakeOf("1").size()), handshakeOf("1"));
    EXPECT_EQ(client.receiveAll(200ms), "");  // replies carry no terminator and nothing follows
}

TEST_F(TcpService, UnknownCommandGetsNothingAndTheConnectionStaysOpen) {
    TcpClient client(tcpPort);
    client.sendLine("helloUhitwhatever");
    EXPECT_EQ(client.receiveAll(300ms), "");
    client.sendLine("conecZvon");
    EXPECT_EQ(client.receive(handshakeOf("0").size()), handshakeOf("0"));
}

TEST_F(TcpService, PipelinedLinesAreAnsweredInOrder) {
    TcpClient client(tcpPort);
    client.send("conecUhitivanov;bad;\nconecZvon\nconecUhitivanov;pw;\n");
    // Three lines sent in one write must come back in the order they were sent: the refusal first,
    // then the "0" handshake, then the "1" handshake.
    const std::string expected = "error" + handshakeOf("0") + handshakeOf("1");
    EXPECT_EQ(client.receive(expected.size()), expected);
}

TEST_F(TcpService, CyrillicAndForeignCharactersAreDecodedAndReduced) {
    // The stored password holds "?" where the client sends a character outside Windows-1251.
    testing::writeTestUsers(server.programDir(), {"Петров$1$$Учитель$петров$a?b$Да$Да$Нет$"});
    // users.ini is rewritten after SetUp started the server, so a restart is needed for the new
    // account to be loaded.
    server.stop();
    server.start();
    ASSERT_TRUE(server.waitForOutput(": запуск TCP сервера ...")) << server.standardOutput();
    TcpClient client(tcpPort);
    // The stored password is "a?b", so "日", which has no Windows-1251 form, must reduce to "?" for
    // this login to succeed.
    client.sendLine("conecUhitпетров;a日b;");
    EXPECT_EQ(client.receive(handshakeOf("0").size()), handshakeOf("0"));
    client.sendLine("conecUhitпетров;a\xFF" "b;");  // invalid UTF-8 reads as "?" too
    EXPECT_EQ(client.receive(handshakeOf("0").size()), handshakeOf("0"));
    // A plain "X" is not reduced, so it must not match "?".
    client.sendLine("conecUhitпетров;aXb;");
    EXPECT_EQ(client.receive(5), "error");
}

TEST_F(TcpService, OverLongLineClosesTheConnectionWithoutReply) {
    TcpClient client(tcpPort);
    // 9 + 16,384 = 16,393 bytes before the LF: one byte over the limit, so the server closes
    // without replying.
    client.sendLine("conecZvon" + std::string(16384, 'x'));
    EXPECT_TRUE(client.closedWithin(2s));

    TcpClient exact(tcpPort);
    exact.sendLine("conecZvon" + std::string(16384 - 9, 'x'));  // exactly 16,384 bytes
    EXPECT_EQ(exact.receive(handshakeOf("0").size()), handshakeOf("0"));

    // With no LF at all, the limit must still end the connection once 20,000 bytes are buffered.
    TcpClient endless(tcpPort);
    endless.send(std::string(20000, 'y'));  // no line end at all
    EXPECT_TRUE(endless.closedWithin(2s));

    // A fresh connection still gets an answer, so the closes above affect only the offending
    // clients.
    TcpClient other(tcpPort);
    other.sendLine("conecZvon");
    EXPECT_EQ(other.receive(handshakeOf("0").size()), handshakeOf("0"));
}

TEST_F(TcpService, ManyClientsAtOnce) {
    // 64 clients × 20 rounds each gives 1,280 logins in flight together.
    constexpr int kClients = 64;
    std::atomic<int> correct{0};
    std::vector<std::thread> threads;
    const std::string expected = handshakeOf("1");
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&] {
            TcpClient client(tcpPort);
            for (int round = 0; round < 20; ++round) {
                client.sendLine("conecUhitivanov;pw;");
                // A client that gets a wrong or short reply stops early and is not counted, so one
                // bad reply fails the final count.
                if (client.receive(expected.size()) != expected) return;
            }
            ++correct;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(correct.load(), kClients);
}

}  // namespace
}  // namespace vedaris
