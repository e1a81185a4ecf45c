/*
 * Saves the nine change stamps to raspisanie\info.ini as a single line, each stamp followed by
 * "$", in the fixed order of the list below.
 */
#include "protocol/change_stamps.h"

#include "storage/program_dir.h"
#include "storage/text_file.h"

namespace vedaris {

void SaveInfo(const ChangeStamps& s, const ProgramDir& dir) {
    std::string line;
    for (const auto* stamp : {&s.inf_rasp_dat, &s.inf_rasp_tim, &s.inf_rasp_soob, &s.inf_menu_dat,
                              &s.inf_menu_tim, &s.inf_menu_soob, &s.inf_soob_dat, &s.inf_soob_tim,
                              &s.inf_soob_soob})
        line += *stamp + "$";
    writeTextLines(dir.file("raspisanie\\info.ini"), {line});
}

}  // namespace vedaris
