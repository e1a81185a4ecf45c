#pragma once

#include <array>
#include <string_view>

// Style lines that the timetable page and the menu page share, written as they stand.
namespace vedaris::page_style {

// clang-format off
inline constexpr std::array<std::string_view, 5> kTable = {
    ".cwdtable {font-size:12px;color:#333333;width:100%;border-width: 1px;border-color: "
    "#729ea5;border-collapse: collapse;}",
    ".cwdtable th {font-size:12px;background:#0076d2;border-width: 1px;padding: "
    "8px;border-style: solid;border-color: #729ea5;color:#ffffff;}",
    ".cwdtable tr {background:#ffffff;}",
    ".cwdtable td {font-size:12px;border-width: 1px;padding: 8px;border-style: "
    "solid;border-color: #0076d2;}",
    ".cwdtable th,.cwdtable td{text-align:center}",
};

inline constexpr std::array<std::string_view, 6> kShadowText = {
    ".shadowtext {",
    "color: #0061B0;",
    "font-size: 14px;",
    "text-shadow: 2px 4px 3px rgba(0,97,176,0.3);",
    "text-align: center;",
    "}",
};
// clang-format on

}  // namespace vedaris::page_style
