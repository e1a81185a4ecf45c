/*
 * Turns a raw request target into decoded path bytes, rejecting malformed escapes and results that
 * are not UTF-8.
 */
#include "http/request_target.h"

#include "common/utf8.h"

namespace vedaris {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        // The loop has no step of its own: decodeNext moves pos past each code point.
        if (utf8::decodeNext(text, pos) == utf8::kInvalid) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> decodeRequestPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string path;
    path.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            path += target[i];
            continue;
        }
        // Fewer than two characters after the "%" make the escape malformed.
        if (target.size() - i < 3) return std::nullopt;
        const int high = hexValue(target[i + 1]);
        const int low = hexValue(target[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "%2F" gives 2*16+15 = 47, a slash, which then counts as a path separator
        // like any other.
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!isUtf8(path)) return std::nullopt;
    return path;
}

}  // namespace vedaris
