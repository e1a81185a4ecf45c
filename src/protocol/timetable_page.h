#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/server_core.h"

namespace vedaris {

// The grid `rasp` read from a timetable text (header "||" rows), or nothing when the text is
// malformed: a class name, row or cell value not followed by its terminator ("$", "|", "$"),
// text left after the last terminator, a row with more cells than classes, or a grid of more
// cells than any school needs. Row 0 holds the
// class names from column 1 on; lesson u fills rows 2u - 1 (number, first values) and 2u
// (second values); every row has `kol_klass` + 1 columns.
std::optional<TimetableGrid> parseTimetable(std::string_view text);

// The HTML page of the published timetable, one entry per line.
std::vector<std::string> timetablePage(const std::string& institution, const TimetableGrid& rasp);

}  // namespace vedaris
