/*
 * Tests the date and time formats and ServerLog: event lines start with "[date] time", the log is
 * trimmed only above 100 lines, observers hear every append and clear until they are removed, and
 * appends from several threads are all kept.
 */
#include "host/server_log.h"

#include <gtest/gtest.h>

#include <thread>

#include "host/clock.h"
#include "support/fake_clock.h"

namespace vedaris {
namespace {

using testing::FakeClock;

TEST(ClockFormats, ShortDateAndLongTime) {
    // Day and month are padded to two digits, the hour is not: 0:05 becomes "0:05:00".
    EXPECT_EQ(shortDate({2026, 12, 4, 0, 5, 0}), "04.12.2026");
    EXPECT_EQ(longTime({2026, 12, 4, 0, 5, 0}), "0:05:00");
    EXPECT_EQ(longTime({2026, 12, 4, 23, 59, 9}), "23:59:09");
}

TEST(ServerLog, EventLineHasBracketedDateThenTime) {
    FakeClock clock({2026, 12, 14, 9, 30, 0});
    ServerLog log;
    log.event(clock, ": запуск TCP сервера ...");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[14.12.2026] 9:30:00: запуск TCP сервера ..."});
}

// 100 lines are left alone; at 101 the whole log is replaced by one line giving the clock's date
// and time.
TEST(ServerLog, TrimsOnlyAboveOneHundredLines) {
    FakeClock clock({2026, 1, 2, 3, 4, 5});
    ServerLog log;
    for (int i = 0; i < 100; ++i) log.append("line");
    log.trimForCommand(clock);
    EXPECT_EQ(log.lineCount(), 100u);
    log.append("line 101");
    log.trimForCommand(clock);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Очищено 02.01.2026 в 3:04:05"});
}

// After removeObserver the recorder hears nothing, so "c" is missing from its events.
TEST(ServerLog, ObserversHearAppendsAndClears) {
    struct Recorder : ServerLog::Observer {
        std::vector<std::string> events;
        void lineAppended(const std::string& line) override { events.push_back("+" + line); }
        void cleared() override { events.push_back("clear"); }
    } recorder;
    ServerLog log;
    log.addObserver(&recorder);
    log.append("a");
    log.clear();
    log.append("b");
    log.removeObserver(&recorder);
    log.append("c");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"+a", "clear", "+b"}));
}

// Four threads times 500 appends give 2000 lines; a lost append would show as a smaller count.
TEST(ServerLog, AppendsFromManyThreadsAreAllKept) {
    ServerLog log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log] {
            for (int i = 0; i < 500; ++i) log.append("x");
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(log.lineCount(), 2000u);
}

}  // namespace
}  // namespace vedaris
