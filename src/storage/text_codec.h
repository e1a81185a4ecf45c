#pragma once

#include <string>
#include <string_view>

// Conversions between the program's inner text (UTF-8) and the Windows-1251 bytes of the data
// files and HTTP bodies. Nothing else in the program touches encodings.
namespace vedaris {

// UTF-8 to Windows-1251 bytes; every character the code page cannot hold, and every invalid
// byte sequence, becomes '?'.
std::string utf8ToCp1251(std::string_view utf8);

// Windows-1251 bytes to UTF-8.
std::string cp1251ToUtf8(std::string_view bytes);

// UTF-8 text reduced to what Windows-1251 can hold, still UTF-8: '?' for every other character
// and for invalid byte sequences. Applied to every command line before it is split.
std::string reduceToCp1251(std::string_view utf8);

}  // namespace vedaris
