#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vedaris {

// Replaces the file with `bytes`: writes a temporary file in the same folder, flushes it to disk
// and renames it over the target, so a crash leaves either the old content or the new one.
// Throws std::system_error on failure; the target is then unchanged.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

}  // namespace vedaris
