#pragma once

#include <array>
#include <string>

namespace vedaris {

inline constexpr int kRoomCount = 1000;

// Columns of a room. The second player's setup, move and move time sit one column to the right
// of the creator's.
inline constexpr int kGameCode = 1;          // game_kod, as sent by the creator; empty = free
inline constexpr int kGameState = 2;         // "1" waiting for the second player, "2" both in
inline constexpr int kCreatorNumber = 3;     // "1" or "2"
inline constexpr int kSecondNumber = 4;      // the other number
inline constexpr int kStartingPlayer = 5;    // "1" or "2"
inline constexpr int kCreatorSetup = 6;      // waiting for the second player to fetch it
inline constexpr int kCreatorMove = 8;       // waiting for the second player to fetch it
inline constexpr int kCreatorMoveTime = 10;  // long time of the creator's last move post

// One game room: columns 1 to 11 (index 0 unused). Free when column 1, the room code, is empty;
// a free room has all columns empty.
struct GameRoom {
    std::array<std::string, 12> column;
};

// game_table: rooms 1 to 1000 (index 0 unused), in memory only.
using GameTable = std::array<GameRoom, kRoomCount + 1>;

}  // namespace vedaris
