/*
 * A clock for tests that returns a fixed moment until set() moves it; the mutex lets server
 * threads call now() while the test sets a new time.
 */
#pragma once

#include <mutex>

#include "host/clock.h"

namespace vedaris::testing {

class FakeClock final : public Clock {
public:
    explicit FakeClock(LocalDateTime start = {2026, 12, 14, 9, 30, 0}) : now_(start) {}
    LocalDateTime now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void set(LocalDateTime moment) {
        std::lock_guard lock(mutex_);
        now_ = moment;
    }

private:
    mutable std::mutex mutex_;
    LocalDateTime now_;
};

}  // namespace vedaris::testing
