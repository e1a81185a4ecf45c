/*
 * Builds a day's menu page. pageHead writes the HTML head with the shared table and shadow-text
 * styles and the institution title. Menu_Create then appends the text of each existing menu file
 * from 1 to 10 and writes the page only when at least one was found. menuText throws when a
 * present file cannot be read, so in that case the page is not written.
 */
#include "protocol/menu_page.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "protocol/page_style.h"
#include "storage/atomic_file.h"
#include "storage/program_dir.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

constexpr std::string_view kEndMarker = "~end~";

// The lines of a menu file before its end marker, joined with nothing between them.
std::string menuText(const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file);
    if (!bytes)
        throw std::system_error(EIO, std::generic_category(), "cannot read " + file.string());
    std::string text;
    for (const auto& line : decodeLines(*bytes)) {
        // Lines after the end marker are dropped; a file without a marker contributes all of its
        // lines.
        if (line == kEndMarker) break;
        text += line;
    }
    return text;
}

std::vector<std::string> pageHead(const std::string& uchregden) {
    std::vector<std::string> page = {"<!DOCTYPE html>", "<html>", "<head>", "<style>"};
    page.insert(page.end(), page_style::kTable.begin(), page_style::kTable.end());
    page.insert(page.end(),
                {"#tip5 {font-size: 15px;", "text-align: center;", "font-weight: bold;}",
                 "#tip6 {font-size: 30px;", "text-align: center;", "font-weight: bold;}"});
    page.insert(page.end(), page_style::kShadowText.begin(), page_style::kShadowText.end());
    page.insert(page.end(), {"</style>", "</head>", "<body>",
                             "<p class=\"shadowtext\"><b>" + uchregden + "</b></p>"});
    return page;
}

}  // namespace

void Menu_Create(const ProgramDir& dir, const std::string& uchregden, const std::string& dateKey) {
    std::vector<std::string> page = pageHead(uchregden);
    int found = 0;
    for (int i = 1; i <= kMenusOnPage; ++i) {
        const auto file = dir.file("menu\\" + dateKey + "\\" + std::to_string(i) + ".ini");
        if (!std::filesystem::is_regular_file(file)) continue;
        page.push_back(menuText(file) + "<br><br>");
        ++found;
    }
    page.push_back("</body></html>");
    // With no menus found, an old page file is left as it is, which is why withdrawMenu removes it
    // first.
    if (found > 0) writeTextLines(dir.file("menu\\" + dateKey + ".ini"), page);
}

}  // namespace vedaris
