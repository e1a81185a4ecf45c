/*
 * Converts text to and from the letters-only hexadecimal form. StrToHex encodes UTF-16 code units,
 * so a character above U+FFFF becomes two units, each with its own digits. HexToStr reads fixed
 * pairs of letters, so it rebuilds only characters up to U+00FF.
 */
#include "storage/hex_codec.h"

#include "common/utf8.h"

namespace vedaris {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int digitOfLetter(char letter) {
    const auto at = kHexLetters.find(letter);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Upper-case hexadecimal of a 16-bit code unit, at least two digits.
std::string hexOf(char16_t unit) {
    // Digits come out lowest first and are inserted at the front; unit 0 skips the loop and is
    // padded to "00". Example: 0x41 gives "41", 0x0410 gives "410".
    std::string digits;
    for (unsigned value = unit; value != 0; value >>= 4) digits.insert(digits.begin(), kDigits[value & 0xF]);
    while (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

void appendUnitsOf(std::u16string& units, char32_t cp) {
    if (cp < 0x10000) {
        units += static_cast<char16_t>(cp);
    } else {
        // Surrogate pair, e.g. U+1F600 leaves 0xF600, giving units D83D and DE00.
        cp -= 0x10000;
        units += static_cast<char16_t>(0xD800 + (cp >> 10));
        units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

std::string StrToHex(std::string_view text) {
    std::u16string units;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = utf8::decodeNext(text, pos);
        // Each invalid UTF-8 sequence is encoded as '?'.
        appendUnitsOf(units, cp == utf8::kInvalid ? U'?' : cp);
    }
    std::string encoded;
    for (const char16_t unit : units) {
        for (const char digit : hexOf(unit)) {
            // Each digit character is turned back into its value to pick the table letter, e.g.
            // "41" becomes "tw".
            const int value = digit <= '9' ? digit - '0' : digit - 'A' + 10;
            encoded += kHexLetters[static_cast<std::size_t>(value)];
        }
    }
    return encoded;
}

std::string HexToStr(std::string_view encoded) {
    std::string text;
    int high = -1;
    for (const char letter : encoded) {
        const int digit = digitOfLetter(letter);
        // Letters outside the table are skipped without breaking the current pair.
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            utf8::append(text, static_cast<char32_t>(high * 16 + digit));
            high = -1;
        }
    }
    return text;
}

}  // namespace vedaris
