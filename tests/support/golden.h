#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/files.h"

namespace vedaris::testing {

// The bytes of a hand-written expected file in tests/data. Unit tests are told the folder; the
// other test programs find it beside this header.
inline std::string goldenFile(const std::string& name) {
#ifdef VEDARIS_TEST_DATA_DIR
    const std::filesystem::path dataDir = VEDARIS_TEST_DATA_DIR;
#else
    const auto dataDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
#endif
    const auto file = dataDir / name;
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("no golden file " + name);
    return readBytes(file);
}

}  // namespace vedaris::testing
