/*
 * Tests ServerControl, which checks the port fields held by SettingsModel, then starts or stops
 * TcpService and HttpService together. Results are seen through log lines, the button caption, the
 * running indicator, the timer and cl(). The fixture picks two free ports, fills every required
 * field and seeds nine change stamps. When either service fails to start, the other one is stopped
 * again.
 */
#include "host/server_control.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "console/settings_model.h"
#include "http/http_service.h"
#include "protocol/tcp_service.h"
#include "support/core_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/tcp_client.h"

namespace vedaris {
namespace {

using testing::freePort;

class ServerControlTest : public testing::CoreFixture {
protected:
    // Members are built in declaration order: both ports are picked before the constructor body
    // uses them, and control is built last, after everything it is handed.
    ServerControlTest() : settings(core), tcp(core), http(core), control(core, settings, tcp, http, dialogs, tick) {
        Settings s;
        s.sEdit1 = "8081";
        s.sEdit7 = std::to_string(tcpPort);
        s.sEdit8 = std::to_string(httpPort);
        s.sEdit16 = "web";
        s.sEdit10 = "pass";
        settings.set(s);
        // Nine stamps; starting empties the first six and keeps the last three.
        core.data.stamps = {"d", "t", "s", "d", "t", "s", "nd", "nt", "ns"};
    }
    // Copies the current settings, changes one field through the pointer to member and stores the
    // copy, so the other fields are kept.
    void setField(std::string Settings::*field, std::string value) {
        Settings s = settings.settings();
        s.*field = std::move(value);
        settings.set(s);
    }
    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        // Keeps each line from its first ": ", which drops the date and time prefix.
        for (const auto& line : log.lines()) texts.push_back(line.substr(line.find(": ")));
        return texts;
    }

    std::uint16_t tcpPort = freePort();
    std::uint16_t httpPort = freePort();
    SettingsModel settings;
    TcpService tcp;
    HttpService http;
    testing::ScriptedDialogs dialogs;
    testing::FakeTimer tick;
    ServerControl control;
};

// Holds a port taken, as another program would.
struct PortHolder {
    explicit PortHolder(std::uint16_t port)
        : acceptor(io, {boost::asio::ip::tcp::v4(), port}) {}
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor;
};

// The same button toggles: the first click starts both services, the second stops them. cl() reads
// 0 while running and 1 after stopping.
TEST_F(ServerControlTest, StartsBothServicesThenStops) {
    control.sBitBtn1Click();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{": запуск TCP сервера ...", ": запуск HTTP сервера ..."}));
    EXPECT_EQ(control.buttonCaption(), "Стоп");
    EXPECT_TRUE(control.runningIndicatorShown());
    EXPECT_TRUE(tick.enabled());
    EXPECT_EQ(control.cl(), 0);
    // TcpClient only connects when something is listening, and throws std::runtime_error once the
    // port is closed.
    EXPECT_NO_THROW(testing::TcpClient{tcpPort});
    EXPECT_NO_THROW(testing::TcpClient{httpPort});
    // The timetable and menu stamps are emptied, the announcement stamps kept.
    const ChangeStamps expected{"", "", "", "", "", "", "nd", "nt", "ns"};
    EXPECT_EQ(core.data.stamps.inf_rasp_soob, expected.inf_rasp_soob);
    EXPECT_EQ(core.data.stamps.inf_menu_dat, "");
    EXPECT_EQ(core.data.stamps.inf_soob_soob, "ns");

    // Stopping adds the TCP line and then the HTTP line after the two start lines, at positions 2
    // and 3.
    control.sBitBtn1Click();
    EXPECT_EQ(logTexts().back(), ": HTTP сервер остановлен");
    EXPECT_EQ(logTexts()[2], ": TCP сервер остановлен");
    EXPECT_EQ(control.buttonCaption(), "Пуск");
    EXPECT_FALSE(control.runningIndicatorShown());
    EXPECT_FALSE(tick.enabled());
    EXPECT_EQ(control.cl(), 1);
    EXPECT_THROW(testing::TcpClient{tcpPort}, std::runtime_error);
    EXPECT_THROW(testing::TcpClient{httpPort}, std::runtime_error);
}

// The HTTP start is still attempted after TCP fails, and is then undone; the control stays in its
// stopped state.
TEST_F(ServerControlTest, TcpPortInUse) {
    PortHolder holder(tcpPort);
    control.ServerStart();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{": ошибка при попытке запустить TCP сервер",
                                                    ": запуск HTTP сервера ..."}));
    EXPECT_EQ(control.buttonCaption(), "Пуск");
    EXPECT_FALSE(control.runningIndicatorShown());
    EXPECT_FALSE(tick.enabled());
    EXPECT_EQ(control.cl(), 1);
    EXPECT_FALSE(http.running());  // the service that did start is stopped again
}

// When TCP started but HTTP failed, TCP is stopped again and its port no longer accepts
// connections.
TEST_F(ServerControlTest, HttpPortInUseAfterTcpStarted) {
    PortHolder holder(httpPort);
    control.ServerStart();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{": запуск TCP сервера ...",
                                                    ": ошибка при попытке запустить HTTP сервер"}));
    EXPECT_FALSE(tcp.running());
    EXPECT_THROW(testing::TcpClient{tcpPort}, std::runtime_error);
    EXPECT_EQ(control.buttonCaption(), "Пуск");
}

// Each of the five required fields left empty stops the start before anything else happens: one
// log line is written, the timer keeps its earlier state and the stamps are not cleared.
TEST_F(ServerControlTest, AnEmptyRequiredFieldStartsNothing) {
    for (auto field : {&Settings::sEdit1, &Settings::sEdit7, &Settings::sEdit8, &Settings::sEdit16,
                       &Settings::sEdit10}) {
        const Settings saved = settings.settings();
        setField(field, "");
        log.clear();
        tick.setEnabled(true);
        control.ServerStart();
        EXPECT_EQ(logTexts(), std::vector<std::string>{": не заполнены ВСЕ поля раздаела Порт"});
        EXPECT_FALSE(tcp.running());
        EXPECT_TRUE(tick.enabled());  // nothing else changes
        EXPECT_EQ(control.buttonCaption(), "Пуск");
        settings.set(saved);
    }
    EXPECT_EQ(core.data.stamps.inf_rasp_dat, "d");
}

// A port number outside 0 to 65535 goes to an error dialog instead of the log, and nothing starts.
TEST_F(ServerControlTest, PortOutsideTheRangeIsShownAndNothingStarts) {
    for (const char* port : {"65536", "-1"}) {
        setField(&Settings::sEdit8, port);
        dialogs.shown.clear();
        control.ServerStart();
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"error: Номер порта должен быть от 0 до 65535"});
        EXPECT_EQ(log.lineCount(), 0u);
        EXPECT_FALSE(tcp.running());
    }
}

// Text that is no number counts as port 0, so the system picks a free port; sEdit1 is only checked
// for being empty.
TEST_F(ServerControlTest, PortThatIsNoNumberIsPortZero) {
    setField(&Settings::sEdit7, "abc");
    setField(&Settings::sEdit1, "any text");
    control.ServerStart();
    EXPECT_TRUE(tcp.running());
    EXPECT_NE(tcp.localPort(), 0);
    EXPECT_EQ(control.buttonCaption(), "Стоп");
}

// Stopping does not look at the current state, so each call writes both lines again.
TEST_F(ServerControlTest, StopWhileStoppedWritesBothLinesAgain) {
    control.ServerStop();
    control.ServerStop();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{": TCP сервер остановлен", ": HTTP сервер остановлен",
                                                    ": TCP сервер остановлен", ": HTTP сервер остановлен"}));
}

}  // namespace
}  // namespace vedaris
