#pragma once

#include <string>

namespace vedaris {

// A local date and time, to the second.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Everything that reads the time goes through a Clock, so tests can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

// Short date format: dd.mm.yyyy.
std::string shortDate(const LocalDateTime& moment);

// Long time format: h:mm:ss, hours without a leading zero.
std::string longTime(const LocalDateTime& moment);

}  // namespace vedaris
