/*
 * Creates the data folders under the program folder and rewrites their error.ini fallback files.
 * Folder creation ignores every error, including a folder that already exists; the fallback files
 * go through writeFileAtomically and throw on failure. The placeholder page is stored in
 * Windows-1251 with CR LF line ends, like the other data files.
 */
#include "storage/data_tree.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/program_dir.h"
#include "storage/text_codec.h"

namespace vedaris {

namespace {

// Served in place of a timetable or menu that is not published. 509 characters; the spaces
// inside are part of the page.
constexpr std::string_view kPlaceholderPage =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>\r\n  html { overflow:  hidden; }\r\n"
    "  div { height:  2000px; }\r\n    .test1 {font-weight: bold;\r\n"
    "           color: #0061B0;\r\n           text-align: center;\r\n"
    "           text-shadow: 1px 1px 3px #666666,\r\n"
    "                       -1px -1px 3px #FFFFFF;}\r\n.shadowtext {\r\ncolor: #0061B0;\r\n"
    "text-shadow: 2px 4px 3px rgba(0,97,176,0.3);\r\ntext-align: center;\r\n}\r\n</style>\r\n"
    "</head>\r\n<body>\r\n<p class=\"shadowtext\"><b>Скоро!<br>На всех экранах смартфонов!</b>"
    "</p><br>\r\n </body>\r\n</html>";

void createFolders(const ProgramDir& dir, std::initializer_list<std::string_view> names) {
    for (const auto name : names) {
        // The error_code overload keeps an existing folder or a failure from throwing;
        // create_directory makes only the last level, so the program folder must already exist.
        std::error_code ignored;
        std::filesystem::create_directory(dir.file(name), ignored);
    }
}

}  // namespace

void createListAndMenuFolders(const ProgramDir& dir) {
    createFolders(dir, {"zametki", "news", "menu"});
}

void writeListFallbacks(const ProgramDir& dir) {
    writeFileAtomically(dir.file("zametki\\error.ini"), "");
    writeFileAtomically(dir.file("news\\error.ini"), "");
}

void createTimetableFolder(const ProgramDir& dir) {
    createFolders(dir, {"raspisanie"});
}

void writePageFallbacks(const ProgramDir& dir) {
    // The constant is UTF-8 text; it is converted to the code page of the data files, and the
    // added CR LF ends its last line as encodeLines ends every line.
    const std::string page = utf8ToCp1251(kPlaceholderPage) + "\r\n";
    writeFileAtomically(dir.file("raspisanie\\error.ini"), page);
    writeFileAtomically(dir.file("menu\\error.ini"), page);
}

void createBellFolder(const ProgramDir& dir) {
    createFolders(dir, {"zvonok"});
}

// Each folder is created before its error.ini is written; if creating it failed, that write
// throws.
void prepareDataTree(const ProgramDir& dir) {
    createListAndMenuFolders(dir);
    writeListFallbacks(dir);
    createTimetableFolder(dir);
    writePageFallbacks(dir);
    createBellFolder(dir);
}

}  // namespace vedaris
