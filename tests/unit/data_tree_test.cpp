/*
 * Tests prepareDataTree and the five steps it is built from, each run on a ProgramDir over its own
 * empty temporary folder. treeOf lists everything that was created, so a test can compare the
 * exact set of folders and files. The tests cover the layout made in an empty folder, the part
 * that each step adds in turn, and that user data is kept while the four error.ini fallbacks are
 * rewritten. They also show that a file standing in place of a folder is only reported when the
 * fallback is written into it.
 */
#include "storage/data_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <system_error>

#include "storage/program_dir.h"
#include "support/files.h"
#include "support/placeholder_page.h"
#include "support/temp_dir.h"

namespace vedaris {
namespace {

using testing::kPlaceholder;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Every entry below the folder, as relative paths with "/".
std::set<std::string> treeOf(const std::filesystem::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // lexically_relative only compares path text, and folders get a trailing "/" so that a
        // folder cannot be mistaken for a file with the same name.
        auto name = entry.path().lexically_relative(root).generic_string();
        if (entry.is_directory()) name += "/";
        entries.insert(name);
    }
    return entries;
}

class DataTree : public ::testing::Test {
protected:
    std::filesystem::path at(const std::string& relative) const { return dir.path() / relative; }

    TempDir dir;
    // Declared after dir, so it is built from a path that already exists, because members are
    // initialized in declaration order.
    ProgramDir programDir{dir.path()};
};

TEST_F(DataTree, PlaceholderIsTheFullPageAndOneLineEnd) {
    // The placeholder is 509 bytes of page plus a two-byte line end; checking its size first makes
    // a changed placeholder fail here rather than in the file comparisons.
    ASSERT_EQ(kPlaceholder.size(), 509u + 2u);
    prepareDataTree(programDir);
    EXPECT_EQ(readBytes(at("raspisanie/error.ini")), kPlaceholder);
    EXPECT_EQ(readBytes(at("menu/error.ini")), kPlaceholder);
}

TEST_F(DataTree, EmptyProgramDirectoryGetsTheFoldersAndTheFourFallbacks) {
    prepareDataTree(programDir);
    const std::set<std::string> expected = {
        "menu/",          "menu/error.ini",    "news/",
        "news/error.ini", "raspisanie/",       "raspisanie/error.ini",
        "zametki/",       "zametki/error.ini", "zvonok/"};
    EXPECT_EQ(treeOf(dir.path()), expected);  // no users.ini, no setting.ini, no temporary file
    EXPECT_EQ(readBytes(at("news/error.ini")), "");
    EXPECT_EQ(readBytes(at("zametki/error.ini")), "");
}

// Each step does its own part only, so the start-up can call them one by one.
TEST_F(DataTree, StepsAddTheirPartInOrder) {
    struct Step {
        std::function<void(const ProgramDir&)> run;
        std::set<std::string> added;
    };
    // The expected set grows step by step, so a step that created entries belonging to another
    // step would fail at its own check.
    const Step steps[] = {
        {createListAndMenuFolders, {"zametki/", "news/", "menu/"}},
        {writeListFallbacks, {"zametki/error.ini", "news/error.ini"}},
        {createTimetableFolder, {"raspisanie/"}},
        {writePageFallbacks, {"raspisanie/error.ini", "menu/error.ini"}},
        {createBellFolder, {"zvonok/"}},
    };
    std::set<std::string> expected;
    for (const auto& step : steps) {
        step.run(programDir);
        expected.insert(step.added.begin(), step.added.end());
        // The tree is checked after every step, not only at the end, which pins down which step
        // creates which entry.
        EXPECT_EQ(treeOf(dir.path()), expected);
    }
}

TEST_F(DataTree, ExistingFilesStayAndHandEditedFallbacksAreRestored) {
    const std::pair<const char*, const char*> kept[] = {
        {"users.ini", "u$1$\r\n"},
        {"setting.ini", "2.0.1\r\n"},
        {"news/data.ini", "record\r\n"},
        {"zametki/data.ini", "note\r\n"},
        {"raspisanie/14.12.26.ini", "<html>timetable</html>\r\n"},
        {"raspisanie/info.ini", "$$$$$$$$$\r\n"},
        {"menu/14.12.26.ini", "<html>menu</html>\r\n"},
        {"menu/14.12.26/1.ini", "part\r\n"},
        {"zvonok/spisok.ini", "list\r\n"},
    };
    for (const auto& [name, bytes] : kept) writeBytes(at(name), bytes);
    // Fallbacks that were edited by hand must be overwritten: the list fallbacks go back to empty
    // and the page fallbacks go back to the placeholder.
    for (const char* name :
         {"news/error.ini", "zametki/error.ini", "raspisanie/error.ini", "menu/error.ini"})
        writeBytes(at(name), "edited by hand");

    prepareDataTree(programDir);

    for (const auto& [name, bytes] : kept) EXPECT_EQ(readBytes(at(name)), bytes) << name;
    EXPECT_EQ(readBytes(at("news/error.ini")), "");
    EXPECT_EQ(readBytes(at("zametki/error.ini")), "");
    EXPECT_EQ(readBytes(at("raspisanie/error.ini")), kPlaceholder);
    EXPECT_EQ(readBytes(at("menu/error.ini")), kPlaceholder);
}

// A file standing where a folder belongs: the folder is skipped without a word, and writing the
// fallback into it fails the start-up.
TEST_F(DataTree, FolderThatCannotBeCreatedFailsOnlyWhenItsFallbackIsWritten) {
    struct Case {
        const char* blocked;
        std::function<void(const ProgramDir&)> createStep;
        std::function<void(const ProgramDir&)> writeStep;
    };
    const Case cases[] = {
        {"news", createListAndMenuFolders, writeListFallbacks},
        {"raspisanie", createTimetableFolder, writePageFallbacks},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so the blocking file of one case cannot affect the other.
        TempDir other;
        const ProgramDir target(other.path());
        // A regular file with the folder's name makes creating the folder fail.
        writeBytes(other.path() / c.blocked, "a file");
        // The create step ignores that failure; the error only appears when error.ini is written
        // into the missing folder.
        EXPECT_NO_THROW(c.createStep(target)) << c.blocked;
        EXPECT_THROW(c.writeStep(target), std::system_error) << c.blocked;
        EXPECT_THROW(prepareDataTree(target), std::system_error) << c.blocked;
    }
}

}  // namespace
}  // namespace vedaris
