/*
 * Parses an Authorization header value into a user and password. The scheme word is matched
 * regardless of case and surrounding spaces are trimmed. The rest is Base64-decoded and split at
 * its first colon, and any failing step yields nothing.
 */
#include "http/basic_credentials.h"

#include <string>

namespace vedaris {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard Base64; the closing "=" padding may be left out.
std::optional<std::string> decodeBase64(std::string_view text) {
    // Padding is stripped only from a full four-character group, so an "=" anywhere else reaches
    // base64Value and fails the decode.
    if (text.size() % 4 == 0 && text.ends_with('='))
        text.remove_suffix(text.ends_with("==") ? 2 : 1);
    // One leftover character holds only 6 bits, too few for a byte; a leftover of 2 or 3
    // characters gives 12 or 18 bits, one or two bytes, and the spare bits are dropped.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int value = base64Value(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    return bytes;
}

// Only the text side is lowered, so the prefix must already be lowercase ASCII.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<BasicCredentials> parseBasicCredentials(std::string_view authorization) {
    constexpr std::string_view kScheme = "basic ";
    if (!startsWithIgnoringCase(authorization, kScheme)) return std::nullopt;
    authorization.remove_prefix(kScheme.size());
    while (authorization.starts_with(' ')) authorization.remove_prefix(1);
    while (authorization.ends_with(' ')) authorization.remove_suffix(1);
    const auto decoded = decodeBase64(authorization);
    if (!decoded) return std::nullopt;
    // The split is at the first colon: a user name cannot hold one, but a password can.
    const auto colon = decoded->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return BasicCredentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

}  // namespace vedaris
