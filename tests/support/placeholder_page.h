#pragma once

#include <string>

namespace vedaris::testing {

// The placeholder page as Windows-1251 bytes, typed out here independently of the program.
inline const std::string kPlaceholder =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<style>\r\n"
    "  html { overflow:  hidden; }\r\n"
    "  div { height:  2000px; }\r\n"
    "    .test1 {font-weight: bold;\r\n"
    "           color: #0061B0;\r\n"
    "           text-align: center;\r\n"
    "           text-shadow: 1px 1px 3px #666666,\r\n"
    "                       -1px -1px 3px #FFFFFF;}\r\n"
    ".shadowtext {\r\n"
    "color: #0061B0;\r\n"
    "text-shadow: 2px 4px 3px rgba(0,97,176,0.3);\r\n"
    "text-align: center;\r\n"
    "}\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<p class=\"shadowtext\"><b>"
    "\xD1\xEA\xEE\xF0\xEE!<br>\xCD\xE0 \xE2\xF1\xE5\xF5 \xFD\xEA\xF0\xE0\xED\xE0\xF5 "
    "\xF1\xEC\xE0\xF0\xF2\xF4\xEE\xED\xEE\xE2!"  // Скоро!<br>На всех экранах смартфонов!
    "</b></p><br>\r\n"
    " </body>\r\n"
    "</html>\r\n";

}  // namespace vedaris::testing
