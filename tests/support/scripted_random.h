/*
 * A random source for tests that returns pushed values in order, each reduced modulo the bound,
 * and 0 once they run out.
 */
#pragma once

#include <deque>

#include "host/random_source.h"

namespace vedaris::testing {

// Hands out scripted numbers first, then zeros.
class ScriptedRandom final : public RandomSource {
public:
    void push(int value) { values_.push_back(value); }
    int below(int bound) override {
        if (values_.empty()) return 0;
        const int value = values_.front();
        values_.pop_front();
        // Kept below the bound: push(7) followed by below(5) returns 2.
        return value % bound;
    }

private:
    std::deque<int> values_;
};

}  // namespace vedaris::testing
