/*
 * Builds data paths under the program folder from backslash-separated relative names.
 */
#include "storage/program_dir.h"

namespace vedaris {

std::filesystem::path ProgramDir::file(std::string_view relativeName) const {
    std::filesystem::path result = root_;
    // Each piece between backslashes is appended on its own, e.g. "news\data.ini" gives
    // root/news/data.ini.
    while (!relativeName.empty()) {
        const auto end = relativeName.find('\\');
        result /= std::filesystem::path(std::string(relativeName.substr(0, end)));
        if (end == std::string_view::npos) break;
        relativeName.remove_prefix(end + 1);
    }
    return result;
}

}  // namespace vedaris
