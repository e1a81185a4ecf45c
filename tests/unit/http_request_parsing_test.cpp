/*
 * Table-driven checks of two request parsers. decodeRequestPath percent-decodes the path of a
 * request target and drops the query. parseBasicCredentials reads a header of the Basic scheme.
 * Both return an empty optional for rejected input, so each table pairs an input with either the
 * expected value or std::nullopt, and every failure message names the input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "http/basic_credentials.h"
#include "http/request_target.h"

namespace vedaris {
namespace {

TEST(RequestTarget, DecodesEscapesAndDropsTheQuery) {
    struct Case {
        const char* target;
        std::optional<std::string> path;
    };
    // Hex digits decode in either case, and "+" and "/../" stay as decoded text. A "%" not
    // followed by two hex digits, or a result that is not valid UTF-8, is rejected. The "%00" case
    // gives its expectation an explicit length of 4, because the literal would otherwise end at
    // the NUL.
    const Case cases[] = {
        {"/news/data.ini", "/news/data.ini"},
        {"/news/data.ini?x=1&y=%zz", "/news/data.ini"},
        {"/zvonok/%D0%9E%D1%81%D0%BD%D0%BE%D0%B2%D0%BD%D0%BE%D0%B5.ini", "/zvonok/Основное.ini"},
        {"/zvonok/%d0%9e%d1%81%d0%bd.ini", "/zvonok/Осн.ini"},
        {"/news/%2e%2e/users.ini", "/news/../users.ini"},
        {"/news/%2E%2E%2Fusers.ini", "/news/../users.ini"},
        {"/a%20b+c", "/a b+c"},  // "+" is a plain character in a path
        {"/%25", "/%"},
        {"/x%00y", std::string("/x\0y", 4)},
        {"/xpetrov&pw&Uche&/raspisanie/info.ini", "/xpetrov&pw&Uche&/raspisanie/info.ini"},
        {"/%", std::nullopt},
        {"/%4", std::nullopt},
        {"/%4g", std::nullopt},
        {"/%g4", std::nullopt},
        {"/%CE%F1%ED.ini", std::nullopt},  // Windows-1251 bytes are no UTF-8 file name
        {"/%D0", std::nullopt},
    };
    // Comparing whole optionals also checks the rejections: a decoded value where std::nullopt is
    // expected fails.
    for (const auto& c : cases) EXPECT_EQ(decodeRequestPath(c.target), c.path) << c.target;
}

TEST(BasicCredentialsHeader, ParsesUserAndPassword) {
    struct Case {
        const char* header;
        std::optional<std::pair<std::string, std::string>> credentials;
    };
    // Accepted: the scheme name in any case, runs of spaces, trailing spaces and missing "="
    // padding. The split is at the first colon, so the password may hold colons. Rejected: no
    // colon, text after the padding, a non-base64 character, another scheme, no space after the
    // scheme, and an empty header.
    const Case cases[] = {
        {"Basic d2ViOndlYnBhc3M=", {{"web", "webpass"}}},
        {"basic d2ViOndlYnBhc3M=", {{"web", "webpass"}}},
        {"BASIC   d2ViOndlYnBhc3M=  ", {{"web", "webpass"}}},
        {"Basic d2ViOndlYnBhc3M", {{"web", "webpass"}}},         // padding left out
        {"Basic dXNlcjpwYTpzcw==", {{"user", "pa:ss"}}},         // the first colon separates
        {"Basic Og==", {{"", ""}}},                              // ":"
        {"Basic 0LvQvtCz0LjQvTrQv9Cw0YA=", {{"логин", "пар"}}},  // UTF-8 as sent
        {"Basic d2Vi", std::nullopt},                            // no colon
        {"Basic d2ViOndlYnBhc3M=x", std::nullopt},
        {"Basic d2Vi*ndlYnBhc3M=", std::nullopt},
        {"Basic =", std::nullopt},
        {"Bearer d2ViOndlYnBhc3M=", std::nullopt},
        {"Basicd2ViOndlYnBhc3M=", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseBasicCredentials(c.header);
        // ASSERT ends the test at the first presence mismatch, so the lines below never
        // dereference an empty optional.
        ASSERT_EQ(parsed.has_value(), c.credentials.has_value()) << c.header;
        if (!parsed) continue;
        EXPECT_EQ(parsed->user, c.credentials->first) << c.header;
        EXPECT_EQ(parsed->password, c.credentials->second) << c.header;
    }
}

}  // namespace
}  // namespace vedaris
