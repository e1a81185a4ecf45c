/*
 * Converts civil dates to day counts since 1 January 1970, and parses day.month.year text into
 * such counts after checking the month and the day against that month's length, leap years
 * included.
 */
#include "host/calendar.h"

#include <algorithm>
#include <charconv>

#include "host/clock.h"

namespace vedaris {

namespace {

// Example: 1900 is not a leap year, 2000 is.
bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12; readShortDate checks this before calling.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// A number of 1 to maxDigits decimal digits.
std::optional<int> readNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    // The text holds only digits, at most four, so from_chars cannot fail or overflow int here.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

DayNumber dayNumber(int year, int month, int day) {
    // Days from the civil date, counted in 400-year eras that start on 1 March.
    year -= month <= 2 ? 1 : 0;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // Days since 1 March: month 3 gives (0 + 2) / 5 = 0, month 4 gives (153 + 2) / 5 = 31.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Trace for 1 January 1970: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080,
    // so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

DayNumber dayNumber(const LocalDateTime& moment) {
    return dayNumber(moment.year, moment.month, moment.day);
}

std::optional<DayNumber> readShortDate(std::string_view text) {
    const auto firstDot = text.find('.');
    // With no first dot the search starts at npos and also yields npos, which the next line
    // rejects.
    const auto secondDot = text.find('.', firstDot == std::string_view::npos ? firstDot : firstDot + 1);
    if (firstDot == std::string_view::npos || secondDot == std::string_view::npos) return std::nullopt;
    const auto day = readNumber(text.substr(0, firstDot), 2);
    const auto month = readNumber(text.substr(firstDot + 1, secondDot - firstDot - 1), 2);
    auto year = readNumber(text.substr(secondDot + 1), 4);
    if (!day || !month || !year) return std::nullopt;
    // Only a one- or two-digit year moves into this century: "1.2.24" gives 2024, while "1.2.024"
    // stays year 24.
    if (text.size() - secondDot - 1 <= 2) *year += 2000;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return dayNumber(*year, *month, *day);
}

}  // namespace vedaris
