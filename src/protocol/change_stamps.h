#pragma once

#include <string>

namespace vedaris {

class ProgramDir;

// When the timetable, a menu and an announcement were last published; empty at program start.
struct ChangeStamps {
    std::string inf_rasp_dat, inf_rasp_tim, inf_rasp_soob;
    std::string inf_menu_dat, inf_menu_tim, inf_menu_soob;
    std::string inf_soob_dat, inf_soob_tim, inf_soob_soob;
};

// Writes raspisanie\info.ini: the nine stamps in order, each followed by "$", on one line.
// Caller holds the data lock; throws std::system_error on failure.
void SaveInfo(const ChangeStamps& stamps, const ProgramDir& dir);

}  // namespace vedaris
