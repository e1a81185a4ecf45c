#pragma once

#include <array>
#include <string>

namespace vedaris {

inline constexpr int kRoomCount = 1000;

// One game room: columns 1 to 11 (index 0 unused). Free when column 1, the room code, is empty.
struct GameRoom {
    std::array<std::string, 12> column;
};

// game_table: rooms 1 to 1000 (index 0 unused), in memory only.
using GameTable = std::array<GameRoom, kRoomCount + 1>;

}  // namespace vedaris
