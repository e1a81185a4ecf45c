// vedaris-server without a window: loads users and settings from the program directory, serves
// the TCP commands and ends cleanly on SIGTERM or SIGINT.
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>

#include "common/text_checks.h"
#include "host/clock.h"
#include "host/platform.h"
#include "host/random_source.h"
#include "host/server_log.h"
#include "host/stdout_log_writer.h"
#include "protocol/server_core.h"
#include "protocol/tcp_service.h"

using namespace vedaris;

namespace {

sigset_t blockEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts
    return signals;
}

void loadData(ServerCore& core) {
    const auto users = core.dir.file("users.ini");
    if (std::filesystem::exists(users)) LoadUser(core.data.MasLogIn, users);
    const auto settings = core.dir.file("setting.ini");
    if (std::filesystem::exists(settings)) core.data.settings = SetLoad(settings);
}

}  // namespace

int main() {
    const sigset_t endSignals = blockEndSignals();
    platform::raiseOpenFileLimit();

    SystemClock clock;
    ServerLog log;
    StdoutLogWriter stdoutWriter;
    log.addObserver(&stdoutWriter);
    SystemRandom random;
    ServerCore core(ProgramDir(platform::programDirectory()), clock, log, random);
    try {
        loadData(core);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    TcpService tcp(core);
    const auto port = chislo(core.data.settings.sEdit7);
    try {
        if (port < 0 || port > 65535) throw std::out_of_range("TCP port out of range");
        tcp.start(static_cast<std::uint16_t>(port));
        log.event(clock, ": запуск TCP сервера ...");
    } catch (const std::exception&) {
        log.event(clock, ": ошибка при попытке запустить TCP сервер");
    }

    int signal = 0;
    sigwait(&endSignals, &signal);
    tcp.stop();
    log.event(clock, ": TCP сервер остановлен");
    return 0;
}
