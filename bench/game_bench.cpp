// Game room throughput in process, without sockets: moves relayed per second through one room
// and through 500 rooms in play at once, and the time of one expiry pass over the 1000 rooms as
// the periodic tick runs it. Every command line is split and handled under the data lock, as
// the TCP service does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/random_source.h"
#include "host/server_log.h"
#include "protocol/command_dispatch.h"
#include "protocol/game_rooms.h"
#include "protocol/server_core.h"

using namespace vedaris;
using Stopwatch = std::chrono::steady_clock;

namespace {

struct Bench {
    SystemClock clock;
    ServerLog log;
    SystemRandom random;
    ServerCore core{ProgramDir(std::filesystem::temp_directory_path()), clock, log, random};

    std::optional<std::string> handle(const std::string& line) {
        const CommandLine command = splitCommandLine(line);
        std::lock_guard lock(core.dataLock);
        return handleCommand(core, command).reply;
    }

    // Opens room `code` and joins it; gives the creator's number and the second player's.
    std::pair<std::string, std::string> startGame(const std::string& code) {
        const auto created = handle("gameeUche00" + code + ";");
        handle("gameeUche01" + code + ";");
        const std::string creator = created->substr(10, 1);
        return {creator, creator == "1" ? "2" : "1"};
    }
};

double secondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// Plays `rounds` rounds over the rooms: in each, every room's players post a move in turn and
// the opponent fetches it. Returns moves relayed per second.
double relayMoves(int roomCount, int rounds) {
    Bench bench;
    struct Room {
        std::string code, first, second;
    };
    std::vector<Room> rooms;
    for (int n = 1; n <= roomCount; ++n) {
        const std::string code = "room" + std::to_string(n);
        const auto [creator, second] = bench.startGame(code);
        rooms.push_back({code, creator, second});
    }
    long relayed = 0;
    const auto start = Stopwatch::now();
    for (int round = 0; round < rounds; ++round) {
        for (const Room& room : rooms) {
            const bool creatorMoves = round % 2 == 0;
            const std::string& mover = creatorMoves ? room.first : room.second;
            const std::string& opponent = creatorMoves ? room.second : room.first;
            bench.handle("gameeUche05" + room.code + ";" + mover + ";e2-e4");
            const auto reply = bench.handle("gameeUche06" + room.code + ";" + opponent + ";");
            if (reply && *reply == "gameehod;e2-e4") ++relayed;
        }
    }
    const double seconds = secondsSince(start);
    const long expected = static_cast<long>(roomCount) * rounds;
    if (relayed != expected) std::printf("  !! %ld of %ld moves arrived\n", relayed, expected);
    return static_cast<double>(relayed) / seconds;
}

std::pair<double, double> medianAndWorst(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

// One expiry pass over the 1000 rooms under the data lock, as the tick runs it, in microseconds.
double timeExpiryPass(Bench& bench) {
    const auto start = Stopwatch::now();
    std::lock_guard lock(bench.core.dataLock);
    for (int n = 1; n <= kRoomCount; ++n) GameKomnClear(bench.core, n);
    return secondsSince(start) * 1e6;
}

// Times `passes` expiry passes over the 1000 rooms with `occupied` rooms in play, none of which
// expires; gives the median and the worst pass in microseconds.
std::pair<double, double> expiryPass(int occupied, int passes) {
    Bench bench;
    for (int n = 1; n <= occupied; ++n) bench.startGame("room" + std::to_string(n));
    std::vector<double> micros;
    for (int pass = 0; pass < passes; ++pass) micros.push_back(timeExpiryPass(bench));
    return medianAndWorst(micros);
}

// Times one expiry pass in which every one of the 1000 rooms has been idle for five minutes and
// is freed and logged; gives the median over `passes` in microseconds.
double expiryPassFreeingAll(int passes) {
    std::vector<double> micros;
    for (int pass = 0; pass < passes; ++pass) {
        Bench bench;
        const int idleSince = (TimToMin(longTime(bench.clock.now())) - 5 + 1440) % 1440;
        const std::string stamp = longTime({2000, 1, 1, idleSince / 60, idleSince % 60, 0});
        for (int n = 1; n <= kRoomCount; ++n) {
            bench.startGame("room" + std::to_string(n));
            bench.core.data.game_table[static_cast<std::size_t>(n)].column[kCreatorMoveTime] =
                stamp;
        }
        micros.push_back(timeExpiryPass(bench));
        if (!bench.core.data.game_table[kRoomCount].column[kGameCode].empty())
            std::printf("  !! room %d was not freed\n", kRoomCount);
    }
    return medianAndWorst(micros).first;
}

}  // namespace

int main() {
    std::printf("game rooms, in process, one thread\n");
    std::printf("  1 room:    %10.0f moves relayed/s\n", relayMoves(1, 400000));
    std::printf("  500 rooms: %10.0f moves relayed/s\n", relayMoves(500, 800));
    for (const int occupied : {0, 500, 1000}) {
        const auto [median, worst] = expiryPass(occupied, 2000);
        std::printf("  expiry pass, %4d rooms in play: median %7.1f us, worst %7.1f us\n", occupied,
                    median, worst);
    }
    std::printf("  expiry pass freeing all 1000 rooms: median %7.1f us\n",
                expiryPassFreeingAll(50));
    return 0;
}
