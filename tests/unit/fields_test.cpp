/*
 * Checks that takeField returns the text before the first separator and removes both from the
 * input. With no separator it returns empty and leaves the input as it was; separators of several
 * characters and simv work the same way.
 */
#include "common/fields.h"

#include <gtest/gtest.h>

namespace vedaris {
namespace {

TEST(TakeField, TakesUpToTheSeparatorOrNothing) {
    std::string rest = "login;pass;";
    EXPECT_EQ(takeField(rest, ";"), "login");
    EXPECT_EQ(takeField(rest, ";"), "pass");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(takeField(rest, ";"), "");

    rest = "no separator";
    EXPECT_EQ(takeField(rest, ";"), "");
    // An unterminated field is not consumed, so the empty result alone does not tell it apart from
    // an empty field.
    EXPECT_EQ(rest, "no separator");

    rest = "a||b|c";
    EXPECT_EQ(takeField(rest, "||"), "a");
    EXPECT_EQ(rest, "b|c");

    rest = std::string("x") + std::string(simv) + "y";
    EXPECT_EQ(takeField(rest, simv), "x");
    EXPECT_EQ(rest, "y");
}

}  // namespace
}  // namespace vedaris
