/*
 * Writes byte strings with testing::writeBytes and expects readFileBytes to return them unchanged,
 * including NUL, CR LF, 0xFF and a file spanning several 64 KiB blocks.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/atomic_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vedaris {
namespace {

TEST(ReadFileBytes, ReturnsEveryByteAsStored) {
    testing::TempDir dir;
    // 3 * 65536 + 7 = 196615 bytes, so a read must carry on past three whole 64 KiB blocks into a
    // short tail.
    std::string large(3 * 65536 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
    const std::string samples[] = {"x", std::string("a\0b\r\n\xFF", 6), large};
    for (const auto& bytes : samples) {
        testing::writeBytes(dir.path() / "file.ini", bytes);
        EXPECT_EQ(readFileBytes(dir.path() / "file.ini"), bytes) << bytes.size();
    }
}

}  // namespace
}  // namespace vedaris
