/*
 * Builds the host's parts in declaration order; log comes before core, so it exists when core
 * takes it.
 */
#include "host/server_host.h"

namespace vedaris {

ServerHost::ServerHost(std::filesystem::path programDir, const Clock& clock, RandomSource& random,
                       Dialogs& dialogs, TimerSwitch& tick)
    : core(ProgramDir(std::move(programDir)), clock, log, random),
      settings(core),
      tcp(core),
      http(core),
      control(core, settings, tcp, http, dialogs, tick) {}

}  // namespace vedaris
