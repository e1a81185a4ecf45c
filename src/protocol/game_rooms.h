#pragma once

#include <string_view>

namespace vedaris {

struct ServerCore;

// Minutes of the day of a long time text "h:mm:ss"; the seconds are ignored.
int TimToMin(std::string_view time);

// GameKomnClear: the expiry check of room n (1 to 1000), run by the periodic tick for every
// room. A room is freed, and the freeing logged, when one of its players has not posted a move
// for more than 3 whole minutes (minutes of the day, seconds ignored), counted from that
// player's last move post or, before the first, from the first check after the room was
// created. Idle time runs on across midnight: a move time later in the day than now is taken as
// yesterday's. Caller holds the data lock.
void GameKomnClear(ServerCore& core, int n);

}  // namespace vedaris
