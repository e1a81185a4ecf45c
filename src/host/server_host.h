#pragma once

#include <filesystem>

#include "console/settings_model.h"
#include "host/server_control.h"
#include "host/server_log.h"
#include "http/http_service.h"
#include "protocol/server_core.h"
#include "protocol/tcp_service.h"

namespace vedaris {

class Clock;
class Dialogs;
class RandomSource;
class TimerSwitch;

// Everything the program runs, without its window: the shared state, the settings, both
// services and their start and stop. The services stop before the state they serve goes.
struct ServerHost {
    ServerHost(std::filesystem::path programDir, const Clock& clock, RandomSource& random,
               Dialogs& dialogs, TimerSwitch& tick);

    ServerLog log;
    ServerCore core;
    SettingsModel settings;
    TcpService tcp;
    HttpService http;
    ServerControl control;
};

}  // namespace vedaris
