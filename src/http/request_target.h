#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vedaris {

// The request path of a request target: the query part dropped and every percent-escape
// decoded to its byte. Data file names are UTF-8, so the decoded path must be UTF-8 too;
// nothing when an escape is malformed or the bytes are not UTF-8.
std::optional<std::string> decodeRequestPath(std::string_view target);

}  // namespace vedaris
