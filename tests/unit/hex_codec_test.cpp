/*
 * Tests StrToHex and HexToStr. Encoding writes each character's code point in hex with at least
 * two digits and replaces every digit by its kHexLetters letter. Decoding reads letters in pairs
 * as single bytes, so codes up to 255 round-trip and longer codes do not.
 */
#include "storage/hex_codec.h"

#include <gtest/gtest.h>

#include <set>

namespace vedaris {
namespace {

TEST(HexCodec, LetterTableIsABijectionOfLowerCaseLetters) {
    const std::set<char> letters(kHexLetters.begin(), kHexLetters.end());
    EXPECT_EQ(letters.size(), 16u);
    for (const char letter : kHexLetters) EXPECT_TRUE(letter >= 'a' && letter <= 'z');
}

std::string lettersOf(std::string_view digits) {
    std::string out;
    // Maps the digits 0 to 9 and A to F to their kHexLetters entries, so the expected values can
    // be written as plain hex.
    for (const char d : digits) out += kHexLetters[static_cast<std::size_t>(d <= '9' ? d - '0' : d - 'A' + 10)];
    return out;
}

TEST(HexCodec, EncodesCodesWithAtLeastTwoDigits) {
    EXPECT_EQ(StrToHex(""), "");
    EXPECT_EQ(StrToHex("\t"), lettersOf("09"));
    EXPECT_EQ(StrToHex("abc"), lettersOf("616263"));
    EXPECT_EQ(StrToHex("\xC3\xBF"), lettersOf("FF"));    // U+00FF
    EXPECT_EQ(StrToHex("А"), lettersOf("410"));          // U+0410: three digits
    EXPECT_EQ(StrToHex("\xE2\x82\xAC"), lettersOf("20AC"));  // U+20AC: four digits
}

TEST(HexCodec, CodesUpTo255RoundTrip) {
    std::string text = "login_01-Z";
    text += "\xC3\xA9";  // U+00E9
    EXPECT_EQ(HexToStr(StrToHex(text)), text);
    EXPECT_EQ(HexToStr(""), "");
}

TEST(HexCodec, DecodingReadsPairsSkipsOtherCharactersAndDropsALoneDigit) {
    const std::string encoded = StrToHex("ab");
    std::string spaced;
    for (const char c : encoded) spaced += std::string(" ") + c + "X9";
    // Each letter is surrounded by a space, "X" and "9", which are not lower-case letters, and
    // decoding skips them.
    EXPECT_EQ(HexToStr(spaced), "ab");
    // A trailing lone letter is dropped rather than decoded.
    EXPECT_EQ(HexToStr(encoded + kHexLetters[5]), "ab");
}

TEST(HexCodec, CharactersAbove255DecodeDifferently) {
    // "А" is 410: the pairs 41 and a lone 0 give "A".
    EXPECT_EQ(HexToStr(StrToHex("А")), "A");
}

}  // namespace
}  // namespace vedaris
