#pragma once

#include <optional>
#include <string_view>

namespace vedaris {

struct LocalDateTime;

// A day as a count of days since 1 January 1970, for day arithmetic.
using DayNumber = long;

DayNumber dayNumber(int year, int month, int day);
DayNumber dayNumber(const LocalDateTime& moment);

// Reads a date in the short date format: day.month.year with one or two digits for the day and
// the month and one to four for the year (a year below 100 is in this century). Nothing for text
// that is no real date.
std::optional<DayNumber> readShortDate(std::string_view text);

}  // namespace vedaris
