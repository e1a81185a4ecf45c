#pragma once

#include <string>

namespace vedaris {

class ProgramDir;

// Menus 1 to 10 of a day take part in its page; higher numbers are stored but never shown.
inline constexpr int kMenusOnPage = 10;

// Menu_Create: rebuilds the day page menu\<date key>.ini from the menu files 1 to 10 of the day,
// in that order, under the title `uchregden`. Writes nothing when none of them exists. The date
// key must have passed its check. Caller holds the data lock; throws std::system_error when a
// file cannot be read or written.
void Menu_Create(const ProgramDir& dir, const std::string& uchregden, const std::string& dateKey);

}  // namespace vedaris
