#pragma once

#include <string>
#include <string_view>

namespace vedaris {

// The field separator of the protocol and of the record files: the character with code 11.
inline constexpr std::string_view simv = "\v";

// Takes the text before the first `separator` and leaves the text after it in `rest`; when the
// separator does not occur the field is empty and `rest` stays as it was.
std::string takeField(std::string& rest, std::string_view separator);

// A date text "day.month.year" as a date key "day.month.yy": a year of exactly four characters
// is cut to its last two. Nothing is checked here.
std::string makeDateKey(std::string_view date);

// True when each of the key's three parts is non-empty and made of decimal digits only; only
// such a key may become part of a file name.
bool isValidDateKey(std::string_view key);

}  // namespace vedaris
