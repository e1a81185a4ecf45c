#pragma once

#include <string>
#include <string_view>

namespace vedaris {

// A date text "day.month.year" as a date key "day.month.yy": a year of exactly four characters
// is cut to its last two. Nothing is checked here.
std::string makeDateKey(std::string_view date);

// True when each of the key's three parts is non-empty and made of decimal digits only; only
// such a key may become part of a file name.
bool isValidDateKey(std::string_view key);

}  // namespace vedaris
