#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "protocol/change_stamps.h"
#include "protocol/game_table.h"
#include "storage/program_dir.h"
#include "storage/settings_store.h"
#include "storage/user_registry.h"

namespace vedaris {

class Clock;
class RandomSource;
class ServerLog;

// The timetable grid `rasp`: rows of texts, rebuilt by every timetable publication.
using TimetableGrid = std::vector<std::vector<std::string>>;

// All state that connection threads, the tick and the console share. Everything in `data`, and
// every data file below the program directory, is guarded by `dataLock`.
struct SharedData {
    TMasLogIn MasLogIn;
    GameTable game_table;
    TimetableGrid rasp;
    ChangeStamps stamps;
    Settings settings;  // the copy of the current settings that connection threads read
};

// The shared state with the collaborators every command needs.
struct ServerCore {
    ServerCore(ProgramDir programDir, const Clock& clock, ServerLog& log, RandomSource& random)
        : dir(std::move(programDir)), clock(clock), log(log), random(random) {}

    const ProgramDir dir;
    const Clock& clock;
    ServerLog& log;
    RandomSource& random;

    // The data lock: not re-entrant. Entry points take it; functions below them assume it held.
    std::mutex dataLock;
    SharedData data;
};

}  // namespace vedaris
