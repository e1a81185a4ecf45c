#include "common/chislo.h"

#include <charconv>

namespace vedaris {

std::int32_t chislo(std::string_view text) {
    // A leading "+" is an integer too, as the conversion of the target systems reads it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace vedaris
