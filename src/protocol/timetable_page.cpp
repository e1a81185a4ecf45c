#include "protocol/timetable_page.h"

#include "common/fields.h"
#include "protocol/page_style.h"

namespace vedaris {

namespace {

// The most cells a grid may have. A command line of 16 KiB could otherwise name thousands of
// empty classes and thousands of empty rows and ask for hundreds of millions of cells; a real
// school's day stays far below this (200 classes of 20 lessons need 8,241 cells).
constexpr std::size_t kMaxGridCells = 200'000;

// The pieces of a text in which every piece is followed by `terminator`; nothing when text is
// left after the last terminator.
std::optional<std::vector<std::string>> splitTerminated(std::string rest,
                                                        std::string_view terminator) {
    std::vector<std::string> pieces;
    while (!rest.empty()) {
        if (rest.find(terminator) == std::string::npos) return std::nullopt;
        pieces.push_back(takeField(rest, terminator));
    }
    return pieces;
}

}  // namespace

std::optional<TimetableGrid> parseTimetable(std::string_view text) {
    std::string rows(text);
    const std::string header = takeField(rows, "||");  // no "||": an empty header
    const auto classNames = splitTerminated(header, "$");
    const auto rowTexts = splitTerminated(rows, "|");
    if (!classNames || !rowTexts) return std::nullopt;

    const std::size_t kol_klass = classNames->size();
    if ((kol_klass + 1) * (2 * rowTexts->size() + 1) > kMaxGridCells) return std::nullopt;
    TimetableGrid rasp(1, std::vector<std::string>(kol_klass + 1));
    for (std::size_t k = 1; k <= kol_klass; ++k) rasp[0][k] = (*classNames)[k - 1];

    for (std::size_t u = 1; u <= rowTexts->size(); ++u) {
        const auto values = splitTerminated((*rowTexts)[u - 1], "$");
        if (!values || (values->size() + 1) / 2 > kol_klass) return std::nullopt;
        rasp.resize(2 * u + 1, std::vector<std::string>(kol_klass + 1));
        rasp[2 * u - 1][0] = std::to_string(u);
        // Values alternate: the first of a cell on the lesson's row, the second below it.
        for (std::size_t i = 0; i < values->size(); ++i)
            rasp[2 * u - 1 + i % 2][i / 2 + 1] = (*values)[i];
    }
    return rasp;
}

std::vector<std::string> timetablePage(const std::string& institution, const TimetableGrid& rasp) {
    // clang-format off
    std::vector<std::string> page = {
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        "<style>",
        "html { overflow:  hidden; }",
        "div { height:  2000px; }",
    };
    // clang-format on
    page.insert(page.end(), page_style::kTable.begin(), page_style::kTable.end());
    page.insert(page.end(), page_style::kShadowText.begin(), page_style::kShadowText.end());
    page.insert(
        page.end(),
        {"</style>", "</head>", "<body>", "<p class=\"shadowtext\"><b>" + institution + "</b></p>",
         "<div>", "<table  class=\"cwdtable\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\">",
         "<tr>"});
    for (const auto& name : rasp[0])
        page.push_back("<th><b><center>" + name + "</center></b></th>");
    page.push_back("</tr>");
    for (std::size_t row = 1; row + 1 < rasp.size(); row += 2) {
        page.push_back("<tr>");
        for (std::size_t j = 0; j < rasp[row].size(); ++j)
            page.push_back("<td><center><b>" + rasp[row][j] + "</b><br>" + rasp[row + 1][j] +
                           "</center></td>");
        page.push_back("</tr>");
    }
    page.insert(page.end(), {"</table>", "</div>", "</body>", "</html>"});
    return page;
}

}  // namespace vedaris
