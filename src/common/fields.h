#pragma once

#include <string>
#include <string_view>

namespace vedaris {

// The field separator of the protocol and of the record files: the character with code 11.
inline constexpr std::string_view simv = "\v";

// Takes the text before the first `separator` and leaves the text after it in `rest`; when the
// separator does not occur the field is empty and `rest` stays as it was.
std::string takeField(std::string& rest, std::string_view separator);

}  // namespace vedaris
