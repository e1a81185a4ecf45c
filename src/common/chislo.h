#pragma once

#include <cstdint>
#include <string_view>

namespace vedaris {

// Text to integer; 0 for any text that is not a signed 32-bit decimal integer.
std::int32_t chislo(std::string_view text);

}  // namespace vedaris
