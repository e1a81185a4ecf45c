#pragma once

#include <atomic>
#include <string>

namespace vedaris {

class Dialogs;
class HttpService;
class SettingsModel;
class TcpService;
class TimerSwitch;
struct ServerCore;

// Starts and stops the TCP and the HTTP service together, with the log lines, the start/stop
// button, the two indicator pictures and the periodic tick. Runs on the user-interface thread
// and never holds the data lock while a service starts or stops: stopping waits for connection
// handlers, which may be waiting for that lock.
class ServerControl {
public:
    ServerControl(ServerCore& core, const SettingsModel& settings, TcpService& tcp, HttpService& http,
                  Dialogs& dialogs, TimerSwitch& tick);

    void ServerStart();
    void ServerStop();
    // The start/stop button: its caption is the action it takes.
    void sBitBtn1Click();
    // The stop when the program ends: both services, without log lines or button changes.
    void stopQuietly();

    const std::string& buttonCaption() const { return buttonCaption_; }
    bool runningIndicatorShown() const { return runningIndicator_; }
    // The stopping flag `cl`: 1 while the services are stopped or stopping after a first start.
    int cl() const { return cl_.load(); }

private:
    void showStopped();

    ServerCore& core_;
    const SettingsModel& settings_;
    TcpService& tcp_;
    HttpService& http_;
    Dialogs& dialogs_;
    TimerSwitch& tick_;
    std::string buttonCaption_ = "Пуск";
    bool runningIndicator_ = false;
    std::atomic<int> cl_{0};
};

}  // namespace vedaris
