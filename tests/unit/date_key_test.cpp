/*
 * Checks makeDateKey and isValidDateKey. When the part after the second dot is four characters
 * long it keeps only its last two, otherwise the text is kept, so "20ф4" becomes "ф4". Input
 * without dots comes back as "..24" or "..", and the validity check then rejects it.
 */
#include "common/date_key.h"

#include <gtest/gtest.h>

namespace vedaris {
namespace {

TEST(DateKey, ShortensFourDigitYearsOnly) {
    struct Case {
        const char* date;
        const char* key;
        bool valid;
    };
    const Case cases[] = {
        {"01.09.2024", "01.09.24", true}, {"01.09.24", "01.09.24", true},
        {"1.9.2024", "1.9.24", true},     {"1.9.324", "1.9.324", true},
        {"01.09.", "01.09.", false},      {"01..24", "01..24", false},
        {"2024", "..24", false},          {"a1.09.24", "a1.09.24", false},
        {"01.09.2024.1", "01.09.2024.1", false}, {"01.09.2/4", "01.09.2/4", false},
        {"..\\x.09.24", "..\\x.09.24", false},    {"01.09.20ф4", "01.09.ф4", false},
        {"", "..", false},
    };
    for (const auto& c : cases) {
        const auto key = makeDateKey(c.date);
        EXPECT_EQ(key, c.key) << c.date;
        // Validity is judged on the key, not on the date, so keys built from bad input such as
        // "..24" must be rejected.
        EXPECT_EQ(isValidDateKey(key), c.valid) << c.date;
    }
}

}  // namespace
}  // namespace vedaris
