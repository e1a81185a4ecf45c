/*
 * Checks that chislo gives the value of an optionally signed decimal that fits in int32, and 0 for
 * empty text, stray or leading characters, a doubled sign and any value outside the int32 range.
 */
#include "common/chislo.h"

#include <gtest/gtest.h>

namespace vedaris {
namespace {

TEST(Chislo, IntegersAndEverythingElseAsZero) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {{"7000", 7000},   {"-5", -5},         {"+12", 12},  {"0", 0},
                          {"", 0},          {"12a", 0},         {"a", 0},     {" 1", 0},
                          {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
                          {"99999999999", 0}, {"65536", 65536}, {"+-1", 0}};
    // The text is quoted in the message so that the empty case and the case with a leading space
    // can be told apart.
    for (const auto& c : cases) EXPECT_EQ(chislo(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vedaris
