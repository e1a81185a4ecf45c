/*
 * Checks PoiskBukv against the login and digit classes: empty strings, spaces, Cyrillic letters,
 * signs and a leading minus all fail, and the class values 3 and 0 reject even digit-only text.
 */
#include "common/poisk_bukv.h"

#include <gtest/gtest.h>

namespace vedaris {
namespace {

TEST(PoiskBukv, Classes) {
    EXPECT_TRUE(PoiskBukv("abc_XYZ-09", kLoginCharacters));
    // An empty string fails for both classes, so at least one character is required.
    EXPECT_FALSE(PoiskBukv("", kLoginCharacters));
    EXPECT_FALSE(PoiskBukv("a b", kLoginCharacters));
    EXPECT_FALSE(PoiskBukv("пароль", kLoginCharacters));
    EXPECT_FALSE(PoiskBukv("a$", kLoginCharacters));
    EXPECT_TRUE(PoiskBukv("0123", kDigits));
    EXPECT_FALSE(PoiskBukv("12a", kDigits));
    EXPECT_FALSE(PoiskBukv("-1", kDigits));
    EXPECT_FALSE(PoiskBukv("", kDigits));
    EXPECT_FALSE(PoiskBukv("123", 3));
    EXPECT_FALSE(PoiskBukv("123", 0));
}

}  // namespace
}  // namespace vedaris
