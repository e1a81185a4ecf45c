/*
 * Repeated calls walk a record's fields left to right, as makeDateKey does with ".".
 */
#include "common/fields.h"

namespace vedaris {

std::string takeField(std::string& rest, std::string_view separator) {
    const auto at = rest.find(separator);
    if (at == std::string::npos) return {};
    std::string field = rest.substr(0, at);
    rest.erase(0, at + separator.size());
    return field;
}

}  // namespace vedaris
