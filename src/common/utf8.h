#pragma once

#include <string>
#include <string_view>

// Code-point level helpers for UTF-8 text. Protocol positions count characters, not bytes.
namespace vedaris::utf8 {

inline constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at `pos` and advances `pos` past it; an invalid sequence yields
// kInvalid and advances by one byte.
char32_t decodeNext(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t codePoint);

std::size_t codePointCount(std::string_view text);

// Byte offset of the `count`-th code point (or the text's size when it has fewer).
std::size_t offsetOfCodePoint(std::string_view text, std::size_t count);

}  // namespace vedaris::utf8
