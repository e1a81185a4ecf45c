// Canteen menu publishing.
#include <filesystem>

#include "common/date_key.h"
#include "common/fields.h"
#include "common/poisk_bukv.h"
#include "host/clock.h"
#include "host/server_log.h"
#include "protocol/command_family.h"
#include "protocol/menu_page.h"
#include "protocol/server_core.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

constexpr int kMenuLogSwitch = 4;  // "меню (добавления, удаления)"

// The fields both menu commands begin with; the date key and the menu number are usable in a
// path only when `valid`.
struct MenuAddress {
    std::string uchregden;
    std::string num_menu;
    std::string dateKey;
    bool valid = false;
};

// Takes the institution and the menu number from `payload`; the date is either the next
// ";"-ended field or, when `dateIsRest`, everything that is left.
MenuAddress takeMenuAddress(std::string& payload, bool dateIsRest) {
    MenuAddress address;
    address.uchregden = takeField(payload, ";");
    address.num_menu = takeField(payload, ";");
    address.dateKey = makeDateKey(dateIsRest ? payload : takeField(payload, ";"));
    address.valid = isValidDateKey(address.dateKey) && PoiskBukv(address.num_menu, kDigits);
    return address;
}

std::filesystem::path menuFile(const ServerCore& core, const MenuAddress& address) {
    return core.dir.file("menu\\" + address.dateKey + "\\" + address.num_menu + ".ini");
}

void logMenuEvent(ServerCore& core, const std::string& text) {
    if (core.data.settings.CheckBox[kMenuLogSwitch]) core.log.event(core.clock, text);
}

}  // namespace

void publishMenu(ServerCore& core, const CommandLine& line, Reply& reply) {
    std::string menuText = line.payload;
    const MenuAddress address = takeMenuAddress(menuText, false);
    if (!address.valid) return;

    // A day folder that cannot be created shows as a failure to write the menu file.
    std::error_code ignored;
    std::filesystem::create_directory(core.dir.file("menu\\" + address.dateKey), ignored);
    writeTextLines(menuFile(core, address), {menuText, "~end~"});
    Menu_Create(core.dir, address.uchregden, address.dateKey);
    reply.soob("soobsМеню на " + address.dateKey + " успешно опубликовано");

    ChangeStamps& stamps = core.data.stamps;
    const LocalDateTime now = core.clock.now();
    stamps.inf_menu_dat = shortDate(now);
    stamps.inf_menu_tim = longTime(now);
    stamps.inf_menu_soob = longTime(now) + ": опубликовано меню на " + address.dateKey;
    SaveInfo(stamps, core.dir);
    logMenuEvent(core, ": " + line.rol + " публикация меню на " + address.dateKey);
}

void withdrawMenu(ServerCore& core, const CommandLine& line, Reply& reply) {
    std::string payload = line.payload;
    const MenuAddress address = takeMenuAddress(payload, true);
    if (!address.valid) return;

    const auto file = menuFile(core, address);
    if (!std::filesystem::is_regular_file(file)) {
        reply.soob("soobsМеню на " + address.dateKey + " не было ранее опубликовано.");
        return;
    }
    // The page goes first, so a day whose last menu is withdrawn is left without one.
    std::filesystem::remove(core.dir.file("menu\\" + address.dateKey + ".ini"));
    std::filesystem::remove(file);
    Menu_Create(core.dir, address.uchregden, address.dateKey);
    reply.soob("soobsПубликация меню на " + address.dateKey + " успешно отменена");
    logMenuEvent(core, ": " + line.rol + " отмена публикации меню на " + address.dateKey);
}

}  // namespace vedaris
