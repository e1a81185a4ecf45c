#pragma once

#include <optional>
#include <string_view>

#include "http/request_handler.h"

namespace vedaris {

// The Basic credentials of an Authorization header value ("Basic " + Base64 of
// user ":" password); nothing for another scheme or a malformed value.
std::optional<BasicCredentials> parseBasicCredentials(std::string_view authorization);

}  // namespace vedaris
