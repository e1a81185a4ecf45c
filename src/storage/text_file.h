#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Text files of the data tree: Windows-1251 on disk, lines ended by CR LF; UTF-8 in memory.
namespace vedaris {

// Splits file bytes into lines: a line ends at LF, a CR before it is dropped; a last line
// without LF still counts. An empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Windows-1251 file bytes split into UTF-8 lines.
std::vector<std::string> decodeLines(std::string_view bytes);

// Every line of the file, decoded; empty when the file cannot be opened.
std::vector<std::string> readTextLines(const std::filesystem::path& file);

// The lines of a record file up to its first empty line (that line and all after it are not
// part of the content); empty when the file does not exist. Throws std::system_error when it
// exists but cannot be read.
std::vector<std::string> readRecordLines(const std::filesystem::path& file);

// The lines of a record file as stored (Windows-1251 bytes, not decoded), up to its first empty
// line; empty when the file does not exist. Throws std::system_error when it exists but cannot
// be read.
std::vector<std::string> readRecordLineBytes(const std::filesystem::path& file);

// Lines already in Windows-1251, each followed by CR LF.
std::string joinLineBytes(const std::vector<std::string>& lineBytes);

// The lines encoded to Windows-1251, each followed by CR LF.
std::string encodeLines(const std::vector<std::string>& lines);

// Replaces the file with the lines (atomically); throws std::system_error on failure.
void writeTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace vedaris
