/*
 * Tests conversion between UTF-8 and Windows-1251: Cyrillic and ASCII round-trip one byte per
 * character, every byte value survives decoding and encoding again, and characters that have no
 * Windows-1251 byte, as well as broken UTF-8, become question marks.
 */
#include "storage/text_codec.h"

#include <gtest/gtest.h>

namespace vedaris {
namespace {

TEST(TextCodec, CyrillicAndAsciiRoundTrip) {
    const std::string text = "Привет, мир! Ёё №5 «кавычки» — тире";
    const std::string bytes = utf8ToCp1251(text);
    // 35 characters become 35 bytes, including Ё, №, the quotes and the dash.
    EXPECT_EQ(bytes.size(), 35u);  // one byte per character
    EXPECT_EQ(cp1251ToUtf8(bytes), text);
}

TEST(TextCodec, KnownBytes) {
    EXPECT_EQ(utf8ToCp1251("А"), "\xC0");
    EXPECT_EQ(utf8ToCp1251("я"), "\xFF");
    EXPECT_EQ(utf8ToCp1251("Ё"), "\xA8");
    EXPECT_EQ(utf8ToCp1251("ё"), "\xB8");
    EXPECT_EQ(utf8ToCp1251("№"), "\xB9");
    EXPECT_EQ(utf8ToCp1251("€"), "\x88");
    EXPECT_EQ(utf8ToCp1251("Ґ"), "\xA5");
}

TEST(TextCodec, EveryByteSurvivesDecodeAndEncode) {
    // All 256 byte values are tried, so decoding must give each byte a character that encodes back
    // to it.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(one)), one) << byte;
    }
}

TEST(TextCodec, UnrepresentableAndInvalidBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1251("a€b"), "a\x88" "b");
    EXPECT_EQ(utf8ToCp1251("日本"), "??");
    EXPECT_EQ(utf8ToCp1251("é"), "?");           // Latin-1, not in Windows-1251
    EXPECT_EQ(utf8ToCp1251("😀x"), "?x");        // outside the BMP: one character
    EXPECT_EQ(utf8ToCp1251("a\xFF" "b"), "a?b");   // invalid lead byte
    EXPECT_EQ(utf8ToCp1251("\xD0"), "?");         // truncated sequence
    EXPECT_EQ(utf8ToCp1251("\xC0\x80"), "??");    // overlong form of NUL
}

// reduceToCp1251 returns UTF-8, not Windows-1251 bytes: Cyrillic text stays as it is and only the
// characters it cannot encode become "?".
TEST(TextCodec, ReduceKeepsUtf8AndReplacesForeignCharacters) {
    EXPECT_EQ(reduceToCp1251("Учитель 日 é"), "Учитель ? ?");
    EXPECT_EQ(reduceToCp1251("x\x80y"), "x?y");
}

}  // namespace
}  // namespace vedaris
