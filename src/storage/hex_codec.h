#pragma once

#include <string>
#include <string_view>

// The letters-only form in which records carry their author's login and password: every
// character's code in upper-case hexadecimal (at least two digits), each digit written as its
// letter of a fixed table shared with the clients.
namespace vedaris {

// The letter of each hexadecimal digit 0 to F, in digit order.
inline constexpr std::string_view kHexLetters = "qwertyuiopasdfgh";

std::string StrToHex(std::string_view utf8Text);

// Reads the table letters of the input (anything else is skipped) in pairs, each pair the code
// of one character from 0 to 255; a single letter left over is dropped.
std::string HexToStr(std::string_view encoded);

}  // namespace vedaris
