/*
 * Maps Settings to and from the 28 lines of setting.ini by position. Ten text lines come first,
 * then eleven logging switches in a permuted order, two flags, three "flag;position;" retention
 * lines, the autostart flag and the organization name. settingsFromLines and settingsToLines
 * mirror each other, so a line added to one must go in the same place in the other. SetLoad
 * decodes the file from Windows-1251, and writeSettingsFile stores it through writeTextLines.
 */
#include "storage/settings_store.h"

#include <cerrno>
#include <charconv>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

// The logging switches as lines 11 to 21 store them: 1 to 7, then 11 down to 8.
constexpr std::array<int, 11> kSwitchOfLine = {1, 2, 3, 4, 5, 6, 7, 11, 10, 9, 8};
constexpr std::size_t kFirstSwitchLine = 11;  // 1-based
constexpr std::size_t kOrganizationLine = 28;

// A line past the end of a short file reads as empty, so its switch reads off and its text empty.
std::string lineAt(const std::vector<std::string>& lines, std::size_t oneBased) {
    return oneBased <= lines.size() ? lines[oneBased - 1] : std::string();
}

// Only exactly "1" counts as checked; "0", an empty line or " 1" read as unchecked.
bool checkedLine(const std::vector<std::string>& lines, std::size_t oneBased) {
    return lineAt(lines, oneBased) == "1";
}

// Reads "flag;position;". A flag of "1" with a position that is no item of the list is taken as
// retention off: afterwards every checked retention has a selected number.
void loadRetention(const std::string& line, int listSize, bool& checked, int& position) {
    checked = false;
    position = kNoSelection;
    const auto firstSeparator = line.find(';');
    // A flag other than exactly "1", or a line with no ';', leaves retention off.
    if (firstSeparator == std::string::npos || line.substr(0, firstSeparator) != "1") return;
    const auto rest = std::string_view(line).substr(firstSeparator + 1);
    const auto number = rest.substr(0, rest.find(';'));
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole field must be a number, so "3x" or an empty field leaves retention off.
    if (error != std::errc() || end != number.data() + number.size()) return;
    // For ComboBox[1], a list of 6, only positions 0 to 5 are accepted; "1;6;" reads as off.
    if (value < 0 || value >= listSize) return;
    checked = true;
    position = value;
}

std::string flag(bool checked) { return checked ? "1" : "0"; }

}  // namespace

Settings settingsFromLines(const std::vector<std::string>& lines) {
    Settings s;
    // The first ten lines follow this order, not the order of the field names.
    std::string* const texts[] = {&s.sEdit9, &s.sEdit7, &s.sEdit8,  &s.sEdit1, &s.sEdit2,
                                  &s.sEdit3, &s.sEdit4, &s.sEdit5, &s.sEdit16, &s.sEdit10};
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = lineAt(lines, i + 1);
    for (std::size_t i = 0; i < kSwitchOfLine.size(); ++i)
        s.CheckBox[kSwitchOfLine[i]] = checkedLine(lines, kFirstSwitchLine + i);
    s.CheckBox[12] = checkedLine(lines, 22);
    s.CheckBox[13] = checkedLine(lines, 23);
    for (int list = 1; list <= 3; ++list) {
        loadRetention(lineAt(lines, 23 + list), kMonthsListSize[list], s.CheckBox[13 + list],
                      s.ComboBox[list]);
    }
    s.CheckBox[17] = checkedLine(lines, 27);
    s.organizac = lineAt(lines, kOrganizationLine);
    return s;
}

std::vector<std::string> settingsToLines(const Settings& s) {
    std::vector<std::string> lines = {s.sEdit9, s.sEdit7, s.sEdit8,  s.sEdit1, s.sEdit2,
                                      s.sEdit3, s.sEdit4, s.sEdit5, s.sEdit16, s.sEdit10};
    for (const int box : kSwitchOfLine) lines.push_back(flag(s.CheckBox[box]));
    lines.push_back(flag(s.CheckBox[12]));
    lines.push_back(flag(s.CheckBox[13]));
    // An unchecked retention still writes its position, e.g. "0;-1;"; loading ignores that
    // position.
    for (int list = 1; list <= 3; ++list)
        lines.push_back(flag(s.CheckBox[13 + list]) + ";" + std::to_string(s.ComboBox[list]) + ";");
    lines.push_back(flag(s.CheckBox[17]));
    lines.push_back(s.organizac);
    return lines;
}

Settings SetLoad(const std::filesystem::path& settingsFile) {
    const auto bytes = readFileBytes(settingsFile);
    if (!bytes) {
        // A missing file throws too; errno is whatever the failed call left, or EIO when it is
        // zero.
        throw std::system_error(errno ? errno : EIO, std::generic_category(),
                                "cannot read " + settingsFile.string());
    }
    return settingsFromLines(decodeLines(*bytes));
}

void writeSettingsFile(const Settings& settings, const std::filesystem::path& settingsFile) {
    writeTextLines(settingsFile, settingsToLines(settings));
}

}  // namespace vedaris
