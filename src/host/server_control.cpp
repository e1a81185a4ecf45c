/*
 * Checks the port settings, clears the timetable and menu stamps under the data lock, then starts
 * the TCP and HTTP services outside it and logs each outcome. Success sets the stop caption, shows
 * the running indicator and enables the tick. Any failure disables the tick, stops both services
 * and shows the stopped state. The button handler picks start or stop from the caption, which
 * these methods keep in step with the services.
 */
#include "host/server_control.h"

#include <exception>
#include <mutex>

#include "common/chislo.h"
#include "console/dialogs.h"
#include "console/settings_model.h"
#include "host/server_log.h"
#include "host/timer_switch.h"
#include "http/http_service.h"
#include "protocol/server_core.h"
#include "protocol/tcp_service.h"

namespace vedaris {

namespace {

constexpr const char* kFieldsMissing = ": не заполнены ВСЕ поля раздаела Порт";
constexpr const char* kPortOutOfRange = "Номер порта должен быть от 0 до 65535";

// The parsed ports are checked here, so a value outside 0 to 65535 never reaches the uint16 cast.
bool isPort(std::int32_t value) { return value >= 0 && value <= 65535; }

// Starts a service, reporting the outcome in the log; false when it could not listen.
template <typename Service>
bool startLogged(ServerCore& core, Service& service, std::int32_t port, const char* started,
                 const char* failed) {
    try {
        service.start(static_cast<std::uint16_t>(port));
        core.log.event(core.clock, started);
        return true;
    } catch (const std::exception&) {
        core.log.event(core.clock, failed);
        return false;
    }
}

}  // namespace

ServerControl::ServerControl(ServerCore& core, const SettingsModel& settings, TcpService& tcp,
                             HttpService& http, Dialogs& dialogs, TimerSwitch& tick)
    : core_(core), settings_(settings), tcp_(tcp), http_(http), dialogs_(dialogs), tick_(tick) {}

void ServerControl::ServerStart() {
    const Settings& s = settings_.settings();
    for (const std::string* field : {&s.sEdit1, &s.sEdit7, &s.sEdit8, &s.sEdit16, &s.sEdit10}) {
        // Any of the five fields being empty logs one line and starts nothing.
        if (field->empty()) return core_.log.event(core_.clock, kFieldsMissing);
    }
    const std::int32_t tcpPort = chislo(s.sEdit7);
    const std::int32_t httpPort = chislo(s.sEdit8);
    if (!isPort(tcpPort) || !isPort(httpPort)) return dialogs_.error(kPortOutOfRange);
    {
        // The lock covers only the stamp clearing and is released before the services start.
        std::lock_guard lock(core_.dataLock);
        auto& stamps = core_.data.stamps;
        stamps.inf_rasp_dat.clear(), stamps.inf_rasp_tim.clear(), stamps.inf_rasp_soob.clear();
        stamps.inf_menu_dat.clear(), stamps.inf_menu_tim.clear(), stamps.inf_menu_soob.clear();
    }
    // Both starts are attempted even when the first fails, so each service gets its own log line.
    bool failed = !startLogged(core_, tcp_, tcpPort, ": запуск TCP сервера ...",
                               ": ошибка при попытке запустить TCP сервер");
    failed |= !startLogged(core_, http_, httpPort, ": запуск HTTP сервера ...",
                           ": ошибка при попытке запустить HTTP сервер");
    if (!failed) {
        cl_ = 0;
        buttonCaption_ = "Стоп";
        runningIndicator_ = true;
        tick_.setEnabled(true);
        return;
    }
    tick_.setEnabled(false);
    // This also stops a service that did start, so neither is left running alone.
    stopQuietly();
    showStopped();
}

void ServerControl::ServerStop() {
    tick_.setEnabled(false);
    // cl_ becomes 1 before the services stop, so anything reading cl() during the stop already
    // sees it.
    cl_ = 1;
    tcp_.stop();
    core_.log.event(core_.clock, ": TCP сервер остановлен");
    http_.stop();
    core_.log.event(core_.clock, ": HTTP сервер остановлен");
    showStopped();
}

void ServerControl::sBitBtn1Click() {
    // Only the start caption starts; any other caption stops.
    if (buttonCaption_ == "Пуск") {
        ServerStart();
    } else {
        ServerStop();
    }
}

void ServerControl::stopQuietly() {
    cl_ = 1;
    tcp_.stop();
    http_.stop();
}

void ServerControl::showStopped() {
    buttonCaption_ = "Пуск";
    runningIndicator_ = false;
}

}  // namespace vedaris
