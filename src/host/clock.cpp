/*
 * Reads local time through POSIX localtime_r and formats dates as dd.mm.yyyy and times as h:mm:ss.
 */
#include "host/clock.h"

#include <cstdio>
#include <ctime>

namespace vedaris {

LocalDateTime SystemClock::now() const {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string shortDate(const LocalDateTime& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", m.day, m.month, m.year);
    return text;
}

std::string longTime(const LocalDateTime& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", m.hour, m.minute, m.second);
    return text;
}

}  // namespace vedaris
