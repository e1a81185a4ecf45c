/*
 * Tests writeFileAtomically and readFileBytes on real files in a fresh temporary folder. The write
 * tests check that content is replaced whole with no leftover temporary file, that an existing
 * mode is kept while new files get owner read and write only, and that nothing is created when the
 * parent folder is missing. The read tests show that FIFOs, folders and missing files give no
 * value, while an empty file gives an empty string. A forked child that is killed in the middle of
 * a write must leave either the complete old bytes or the complete new ones.
 */
#include "storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/files.h"
#include "support/temp_dir.h"

namespace vedaris {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir.path() / "data.ini";
    writeBytes(file, "old content");
    writeFileAtomically(file, "new");
    EXPECT_EQ(readBytes(file), "new");
    int entries = 0;
    // Counting every entry in the folder catches a temporary file left beside the target, so
    // exactly one entry means only data.ini remains.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, ReplacementKeepsTheModeAndNewFilesAreOwnerOnly) {
    namespace fs = std::filesystem;
    TempDir dir;
    const auto kept = dir.path() / "setting.ini";
    writeBytes(kept, "old");
    // Owner read and write plus group read differs from the owner-only mode that a new file gets,
    // so seeing it afterwards shows the existing mode is carried over.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFileAtomically(kept, "new");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const auto created = dir.path() / "users.ini";
    writeFileAtomically(created, "x");
    EXPECT_EQ(fs::status(created).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, AFifoIsNoFileAndDoesNotBlockTheReader) {
    TempDir dir;
    const auto fifo = dir.path() / "data.ini";
    // Opening a FIFO for reading would wait for a writer, so this test finishing with no value
    // shows the reader rejects the FIFO before it blocks.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readFileBytes(fifo).has_value());
}

TEST(AtomicFile, MissingFolderThrowsAndCreatesNothing) {
    TempDir dir;
    EXPECT_THROW(writeFileAtomically(dir.path() / "absent" / "x.ini", "x"), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "absent"));
}

TEST(AtomicFile, ReadingAFolderOrAMissingFileGivesNothing) {
    TempDir dir;
    EXPECT_FALSE(readFileBytes(dir.path()).has_value());
    EXPECT_FALSE(readFileBytes(dir.path() / "missing").has_value());
    writeBytes(dir.path() / "empty", "");
    // An existing empty file gives an empty string rather than no value, so callers can tell an
    // empty file from a missing one.
    EXPECT_EQ(readFileBytes(dir.path() / "empty"), std::string());
}

// A writer killed at any moment leaves the old content or the new one, never a mix or a stub.
TEST(AtomicFile, KilledWriterNeverLeavesAHalfWrittenFile) {
    TempDir dir;
    const auto file = dir.path() / "users.ini";
    // The new content is 8 MiB and the old is 1 MiB, which makes each write long enough that the
    // kill is likely to land partway through it.
    const std::string oldContent(1 << 20, 'o');
    const std::string newContent(8 << 20, 'n');
    for (int attempt = 0; attempt < 5; ++attempt) {
        writeBytes(file, oldContent);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child rewrites the file in an endless loop, so it is always in a write when
            // killed and never goes back into the test framework.
            for (;;) writeFileAtomically(file, newContent);
        }
        // The sleeps are 5, 12, 19, 26 and 33 ms, so the kill falls at a different point of the
        // write loop in each attempt.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + attempt * 7));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = readBytes(file);
        // Only the size is printed on failure, because the full content is megabytes long.
        EXPECT_TRUE(now == oldContent || now == newContent) << "size " << now.size();
    }
}

}  // namespace
}  // namespace vedaris
