/*
 * Expires idle game rooms. GameKomnClear reads both players' move times, filling an empty one with
 * the current time, and frees the room once the larger idle gap exceeds three minutes of the day.
 * TimToMin turns a stored time text into those minutes.
 */
#include "protocol/game_rooms.h"

#include <algorithm>
#include <string>

#include "common/fields.h"
#include "common/chislo.h"
#include "host/clock.h"
#include "host/server_log.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kIdleMinutesAllowed = 3;

// Whole minutes from the move time `stamp` to `nowMinutes`, running on across midnight.
int minutesSince(int nowMinutes, std::string_view stamp) {
    const int elapsed = nowMinutes - TimToMin(stamp);
    // Example: now 00:02 (2) and move 23:58 (1438) give -1436, plus 1440, which is 4 minutes.
    return elapsed < 0 ? elapsed + kMinutesPerDay : elapsed;
}

}  // namespace

int TimToMin(std::string_view time) {
    std::string rest(time);
    const int hours = chislo(takeField(rest, ":"));
    const int minutes = chislo(takeField(rest, ":"));
    return hours * 60 + minutes;
}

void GameKomnClear(ServerCore& core, int n) {
    GameRoom& room = core.data.game_table[static_cast<std::size_t>(n)];
    if (room.column[kGameState].empty()) return;

    const std::string now = longTime(core.clock.now());
    const int nowMinutes = TimToMin(now);
    int longestIdle = 0;
    for (const int column : {kCreatorMoveTime, kCreatorMoveTime + 1}) {
        std::string& moveTime = room.column[static_cast<std::size_t>(column)];
        // An empty move time starts the count at this check, so a new room gets its full three
        // minutes.
        if (moveTime.empty()) moveTime = now;
        longestIdle = std::max(longestIdle, minutesSince(nowMinutes, moveTime));
    }
    // Exactly three idle minutes still keeps the room; a fourth frees it.
    if (longestIdle <= kIdleMinutesAllowed) return;
    room = GameRoom{};
    core.log.event(core.clock, ": комната с игрой №" + std::to_string(n) + " очищена");
}

}  // namespace vedaris
