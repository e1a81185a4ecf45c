#include "storage/text_file.h"

#include "storage/atomic_file.h"
#include "storage/text_codec.h"

namespace vedaris {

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

std::vector<std::string> readTextLines(const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file);
    return bytes ? decodeLines(*bytes) : std::vector<std::string>{};
}

std::vector<std::string> readRecordLines(const std::filesystem::path& file) {
    auto lines = readTextLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

std::string encodeLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += utf8ToCp1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

void writeTextLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    writeFileAtomically(file, encodeLines(lines));
}

}  // namespace vedaris
