/*
 * Reads and writes line-based data files in Windows-1251 with CR LF line ends. readTextLines
 * treats a file it cannot read as empty. The record readers throw unless the file is really
 * absent, and stop at the first empty line. The writers end every line with CR LF and replace the
 * file through writeFileAtomically.
 */
#include "storage/text_file.h"

#include <algorithm>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/text_codec.h"

namespace vedaris {

// Splits at LF and drops one CR before it; a final LF adds no empty line, so "a\r\nb\r\n" gives
// {"a","b"} while "a\n\nb" gives {"a","","b"}; empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> decodeLines(std::string_view bytes) {
    auto lines = splitLines(bytes);
    for (auto& line : lines) line = cp1251ToUtf8(line);
    return lines;
}

// Any failure to open or read gives an empty list.
std::vector<std::string> readTextLines(const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file);
    return bytes ? decodeLines(*bytes) : std::vector<std::string>{};
}

namespace {

// The bytes of a record file, or nothing when it does not exist. A file that exists but cannot be
// read throws: taking it for an empty list would let the next rewrite drop every record in it.
std::optional<std::string> readRecordFileBytes(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    if (bytes) return bytes;
    std::error_code error;
    // Only a path that exists() reports missing without an error counts as an empty list; a file
    // that exists but could not be read, or a failed check, throws.
    if (!std::filesystem::exists(file, error) && !error) return std::nullopt;
    // The file exists but reading it failed with no error code to report, so io_error is used.
    if (!error) error = std::make_error_code(std::errc::io_error);
    throw std::system_error(error, "cannot read " + file.string());
}

// Everything from the first empty line on is dropped, e.g. {"a","","b"} becomes {"a"}.
void cutAtFirstEmptyLine(std::vector<std::string>& lines) {
    const auto empty = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.empty(); });
    lines.erase(empty, lines.end());
}

}  // namespace

// Lines stay raw Windows-1251 bytes, unconverted.
std::vector<std::string> readRecordLineBytes(const std::filesystem::path& file) {
    const auto bytes = readRecordFileBytes(file);
    if (!bytes) return {};
    auto lines = splitLines(*bytes);
    cutAtFirstEmptyLine(lines);
    return lines;
}

std::vector<std::string> readRecordLines(const std::filesystem::path& file) {
    auto lines = readRecordLineBytes(file);
    for (auto& line : lines) line = cp1251ToUtf8(line);
    return lines;
}

// Lines must already be code-page bytes; the counterpart of readRecordLineBytes.
std::string joinLineBytes(const std::vector<std::string>& lineBytes) {
    std::string bytes;
    for (const auto& line : lineBytes) bytes.append(line).append("\r\n");
    return bytes;
}

// Characters outside the code page become '?'; the last line also gets CR LF.
std::string encodeLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes.append(utf8ToCp1251(line)).append("\r\n");
    return bytes;
}

void writeTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    writeFileAtomically(file, encodeLines(lines));
}

}  // namespace vedaris
