/*
 * Counts the rooms that hold a game code, lets each room expire, and runs the nightly sweep on the
 * tick that reads 0:05:00, all under the data lock.
 */
#include "host/periodic_tick.h"

#include <mutex>

#include "host/clock.h"
#include "host/nightly_sweep.h"
#include "protocol/game_rooms.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace {

// Only a tick whose clock reads exactly 0:05:00 runs the sweep.
bool isSweepTime(const LocalDateTime& t) { return t.hour == 0 && t.minute == 5 && t.second == 0; }

}  // namespace

TickOutcome Timer2Timer(ServerCore& core) {
    std::lock_guard lock(core.dataLock);
    const LocalDateTime now = core.clock.now();
    int active = 0;
    for (int room = 1; room <= kRoomCount; ++room) {
        // Rooms are counted before GameKomnClear, so a room emptied on this tick still counts.
        if (!core.data.game_table[static_cast<std::size_t>(room)].column[kGameCode].empty()) ++active;
        GameKomnClear(core, room);
    }
    TickOutcome outcome{std::to_string(active) + " игр активно", std::nullopt};
    if (isSweepTime(now)) outcome.error = runNightlySweep(core);
    return outcome;
}

}  // namespace vedaris
