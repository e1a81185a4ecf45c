/*
 * Whole-file helpers for tests, reading and writing raw bytes with no newline translation.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vedaris::testing {

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Missing parent folders are created, so a file can be written into a fresh temporary tree.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An unreadable or missing file yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vedaris::testing
