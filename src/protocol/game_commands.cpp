// Game rooms relayed between two players.
#include <string>
#include <string_view>

#include "common/fields.h"
#include "common/utf8.h"
#include "host/clock.h"
#include "host/random_source.h"
#include "host/server_log.h"
#include "protocol/command_family.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace {

constexpr int kGameLogSwitch = 7;  // "создания игр"
constexpr std::string_view kNoRoom = "gameeer01;";

// The lowest-numbered room whose code is `game_kod` (an empty code finds the lowest free room).
GameRoom* findRoom(GameTable& rooms, std::string_view game_kod) {
    for (int n = 1; n <= kRoomCount; ++n)
        if (rooms[static_cast<std::size_t>(n)].column[kGameCode] == game_kod)
            return &rooms[static_cast<std::size_t>(n)];
    return nullptr;
}

std::string randomPlayer(RandomSource& random) {
    return std::to_string(random.below(2) + 1);
}

void createRoom(ServerCore& core, GameRoom& room, const std::string& game_kod, Reply& reply) {
    const std::string creator = randomPlayer(core.random);
    const std::string starter = randomPlayer(core.random);
    // Columns 1 to 5 in order; the setup, move and time columns start empty.
    room.column = {"", game_kod, "1", creator, creator == "1" ? "2" : "1", starter};
    reply.soob("gameegdem;" + creator + ";" + starter + ";");
    if (core.data.settings.CheckBox[kGameLogSwitch]) core.log.event(core.clock, ": создана игра");
}

void join(ServerCore& core, GameRoom& room, Reply& reply) {
    auto& column = room.column;
    if (column[kGameState] != "1") {
        reply.soob(std::string(kNoRoom));
        return;
    }
    column[kGameState] = "2";
    reply.soob("gameegdem;" + column[kSecondNumber] + ";" + column[kStartingPlayer] + ";");
    core.log.event(core.clock, ": начали играть");
}

// Hands a waiting text to the opponent once.
void handOver(std::string& waiting, std::string_view replyWord, Reply& reply) {
    if (waiting.empty()) return;
    reply.soob(std::string(replyWord) + waiting);
    waiting.clear();
}

}  // namespace

void gamee(ServerCore& core, const CommandLine& line, Reply& reply) {
    const std::string_view payload = line.payload;
    const auto commandEnd = utf8::offsetOfCodePoint(payload, 2);
    const std::string_view game_cmd = payload.substr(0, commandEnd);
    std::string rest(payload.substr(commandEnd));
    const std::string game_kod = takeField(rest, ";");
    // Free rooms have an empty code, so an empty code names no room at all.
    if (game_kod.empty()) {
        reply.soob(std::string(kNoRoom));
        return;
    }

    GameTable& rooms = core.data.game_table;
    GameRoom* room = findRoom(rooms, game_kod);
    if (game_cmd == "00") {
        if (room) return;  // a code already in use gets no reply
        if (GameRoom* freeRoom = findRoom(rooms, "")) {
            createRoom(core, *freeRoom, game_kod, reply);
        } else {
            reply.soob(std::string(kNoRoom));
        }
        return;
    }
    if (!room) {
        reply.soob(std::string(kNoRoom));
        return;
    }

    auto& column = room->column;
    if (game_cmd == "01") {
        join(core, *room, reply);
        return;
    }
    if (game_cmd == "02") {
        if (column[kGameState] == "2") reply.soob("gameerasst;");
        return;
    }
    // "03" to "06" name the player; any number but the creator's is the second player's.
    const std::string cv = takeField(rest, ";");
    const std::size_t side = cv == column[kCreatorNumber] ? 0 : 1;
    if (game_cmd == "03") {
        column[kCreatorSetup + side] = rest;
    } else if (game_cmd == "04") {
        handOver(column[kCreatorSetup + 1 - side], "gameego;", reply);
    } else if (game_cmd == "05") {
        column[kCreatorMove + side] = rest;
        column[kCreatorMoveTime + side] = longTime(core.clock.now());
    } else if (game_cmd == "06") {
        handOver(column[kCreatorMove + 1 - side], "gameehod;", reply);
    }
}

}  // namespace vedaris
