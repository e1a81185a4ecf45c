#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/files.h"

namespace vedaris::testing {

// Every file and folder below `root` by relative path, with the bytes of each file ("<dir>" for
// a folder): two snapshots are equal when nothing was written, created or deleted.
inline std::map<std::string, std::string> snapshotTree(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto name = std::filesystem::relative(entry.path(), root).generic_string();
        tree[name] = entry.is_directory() ? "<dir>" : readBytes(entry.path());
    }
    return tree;
}

}  // namespace vedaris::testing
