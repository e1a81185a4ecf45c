/*
 * Converts text to a 32-bit integer and tests texts against character classes, both at byte level.
 * chislo accepts only a text that std::from_chars consumes in full: "42" gives 42 and "+7" gives
 * 7, while "+-7", "+", " 7", "4a" and "3000000000" all give 0, the same as "0". PoiskBukv is true
 * only for a non-empty text whose every byte is in the class.
 */
#include "common/text_checks.h"

#include <algorithm>
#include <charconv>

namespace vedaris {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLoginCharacter(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

}  // namespace

std::int32_t chislo(std::string_view text) {
    // A leading "+" is an integer too, as the conversion of the target systems reads it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

bool PoiskBukv(std::string_view text, int characterClass) {
    if (text.empty()) return false;
    switch (characterClass) {
        case kLoginCharacters: return std::all_of(text.begin(), text.end(), isLoginCharacter);
        case kDigits: return std::all_of(text.begin(), text.end(), isDigit);
        default: return false;
    }
}

}  // namespace vedaris
