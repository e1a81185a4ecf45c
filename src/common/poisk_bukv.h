#pragma once

#include <string_view>

namespace vedaris {

// Character classes of PoiskBukv.
inline constexpr int kLoginCharacters = 1;  // "0"-"9", "A"-"Z", "a"-"z", "_", "-"
inline constexpr int kDigits = 2;           // "0"-"9"

// True when the text is not empty and every character belongs to the class; any other class
// gives false.
bool PoiskBukv(std::string_view text, int characterClass);

}  // namespace vedaris
