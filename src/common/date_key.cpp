/*
 * Turns a "day.month.year" date text into a short date key and checks that a key is three
 * digit-only parts.
 */
#include "common/date_key.h"

#include <algorithm>

#include "common/fields.h"
#include "common/utf8.h"

namespace vedaris {

// For example, "14.12.2026" gives day "14", month "12" and year "2026", which has four code
// points, so it becomes "14.12.26". A text without dots leaves day and month empty, so "2026"
// gives "..26".
std::string makeDateKey(std::string_view date) {
    std::string rest(date);
    const std::string day = takeField(rest, ".");
    const std::string month = takeField(rest, ".");
    std::string_view year = rest;
    if (utf8::codePointCount(year) == 4) year.remove_prefix(utf8::offsetOfCodePoint(year, 2));
    std::string key = day + "." + month + ".";
    key += year;
    return key;
}

bool isValidDateKey(std::string_view key) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const auto dot = key.find('.', start);
        const auto part = key.substr(start, dot == std::string_view::npos ? dot : dot - start);
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (part.empty() || !std::all_of(part.begin(), part.end(), isDigit)) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 3;
}

}  // namespace vedaris
