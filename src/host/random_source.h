#pragma once

#include <mutex>
#include <random>

namespace vedaris {

// Chance for colours and game rooms; tests replace it with a scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number from 0 to bound - 1, each with equal chance.
    virtual int below(int bound) = 0;
};

class SystemRandom final : public RandomSource {
public:
    int below(int bound) override {
        std::lock_guard lock(mutex_);
        return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
    }

private:
    std::mutex mutex_;
    std::mt19937 engine_{std::random_device{}()};
};

}  // namespace vedaris
