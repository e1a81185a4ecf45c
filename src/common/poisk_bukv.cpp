/*
 * Tests characters byte by byte against plain ASCII ranges, so any byte of a multibyte UTF-8
 * character fails both classes. An empty text fails as well.
 */
#include "common/poisk_bukv.h"

#include <algorithm>

namespace vedaris {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLoginCharacter(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

}  // namespace

bool PoiskBukv(std::string_view text, int characterClass) {
    if (text.empty()) return false;
    switch (characterClass) {
        case kLoginCharacters: return std::all_of(text.begin(), text.end(), isLoginCharacter);
        case kDigits: return std::all_of(text.begin(), text.end(), isDigit);
        default: return false;
    }
}

}  // namespace vedaris
