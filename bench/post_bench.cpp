// Time of posting one announcement into a news\data.ini that already holds 10,000 records, in
// process: every post reads the whole file, appends its record and replaces the file on disk
// (written, flushed and renamed), as the TCP command does under the data lock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/fields.h"
#include "host/clock.h"
#include "host/random_source.h"
#include "host/server_log.h"
#include "protocol/command_dispatch.h"
#include "protocol/server_core.h"
#include "storage/text_file.h"

using namespace vedaris;
using Stopwatch = std::chrono::steady_clock;

int main() {
    constexpr int kExistingRecords = 10'000;
    constexpr int kPosts = 200;
    const auto dir = std::filesystem::temp_directory_path() / "vedaris-post-bench";
    // Starting from an empty tree on each run keeps the file at exactly kExistingRecords records
    // before the first post.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "news");
    std::filesystem::create_directories(dir / "raspisanie");

    SystemClock clock;
    ServerLog log;
    SystemRandom random;
    ServerCore core(ProgramDir(dir), clock, log, random);
    // The one user whose login and password the post command below carries; Count is set to match
    // the single entry.
    core.data.MasLogIn.MLlogIn.push_back({{"1", "Иванов Иван", "", "Учитель", "ivanov", "pw", "Да", "Да", "Да"}, 0});
    core.data.MasLogIn.Count = 1;

    const std::string S(simv);
    std::vector<std::string> records;
    for (int i = 0; i < kExistingRecords; ++i) {
        // Each record has eight fields, each followed by the separator, so every record ends with
        // simv.
        records.push_back("14.12.2026" + S + "9:30:00" + S + "yuyryu" + S + "auyu" + S + "Иванов Иван" + S +
                          "Учитель" + S + "Объявление номер " + std::to_string(i) + " о школьных делах" + S +
                          "#ff000080" + S);
    }
    writeTextLines(dir / "news" / "data.ini", records);
    std::printf("data.ini before: %d records, %ju bytes\n", kExistingRecords,
                static_cast<std::uintmax_t>(std::filesystem::file_size(dir / "news" / "data.ini")));

    // Parsed once outside the loop, so each timed sample covers only locking and handling.
    const CommandLine post = splitCommandLine("newsSUhitivanov" + S + "pw" + S + S + "Новое объявление" + S);
    std::vector<double> milliseconds;
    for (int i = 0; i < kPosts; ++i) {
        const auto start = Stopwatch::now();
        {
            std::lock_guard lock(core.dataLock);
            // If handling asks to close the connection, the bench stops at once with status 1 and
            // leaves the directory behind.
            if (handleCommand(core, post).closeConnection) return 1;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // With 200 sorted samples, p50 is index 100 and p90 is index 180.
    std::printf("posts=%d (file grew to %d records) p50_ms=%.2f p90_ms=%.2f max_ms=%.2f\n", kPosts,
                kExistingRecords + kPosts, milliseconds[kPosts / 2], milliseconds[kPosts * 9 / 10],
                milliseconds.back());
    std::filesystem::remove_all(dir);
    return 0;
}
