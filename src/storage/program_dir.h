#pragma once

#include <filesystem>
#include <string_view>

namespace vedaris {

// The folder that holds the program file; every data path is this folder joined with a fixed
// relative name such as "news\data.ini". Relative names use the backslash; it is replaced by
// the system's separator.
class ProgramDir {
public:
    explicit ProgramDir(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path file(std::string_view relativeName) const;

private:
    std::filesystem::path root_;
};

}  // namespace vedaris
