// Timetable publishing by the dispatcher.
#include <filesystem>

#include "common/date_key.h"
#include "common/fields.h"
#include "host/clock.h"
#include "host/server_log.h"
#include "protocol/command_family.h"
#include "protocol/server_core.h"
#include "protocol/timetable_page.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

// Index into Settings::CheckBox of the logging switch for timetable events; logTimetableEvent
// writes only while it is set.
constexpr int kTimetableLogSwitch = 3;  // "расписания (добавления, удаления)"

// Path raspisanie/<dateKey>.ini under the program folder; ProgramDir::file turns the backslash
// into the system separator.
std::filesystem::path timetableFile(const ServerCore& core, const std::string& dateKey) {
    return core.dir.file("raspisanie\\" + dateKey + ".ini");
}

void logTimetableEvent(ServerCore& core, const std::string& text) {
    if (core.data.settings.CheckBox[kTimetableLogSwitch]) core.log.event(core.clock, text);
}

}  // namespace

// The held grid is cleared first, so every rejected command leaves core.data.rasp empty; only the
// organization mismatch sends a reply, while a bad date or malformed grid returns silently.
void publishTimetable(ServerCore& core, const CommandLine& line, Reply& reply) {
    core.data.rasp.clear();
    std::string payload = line.payload;
    // Payload is "organization;date;grid"; each takeField consumes one ';'-ended field from the
    // copy.
    const std::string uchregden = takeField(payload, ";");
    if (uchregden != core.data.settings.organizac) {
        reply.soob("soobsHalt");
        return;
    }
    const std::string dateKey = makeDateKey(takeField(payload, ";"));
    if (!isValidDateKey(dateKey)) return;
    auto grid = parseTimetable(payload);
    if (!grid) return;
    // The grid is stored only after it parsed in full.
    core.data.rasp = std::move(*grid);

    // writeTextLines throws on failure, so then no reply is set and the stamps stay unchanged.
    writeTextLines(timetableFile(core, dateKey), timetablePage(uchregden, core.data.rasp));
    reply.soob("soobsРасписание на " + dateKey + " успешно опубликовано");

    // Stamps record the date and time of the publication and are saved to disk at once.
    ChangeStamps& stamps = core.data.stamps;
    const LocalDateTime now = core.clock.now();
    stamps.inf_rasp_dat = shortDate(now);
    stamps.inf_rasp_tim = longTime(now);
    stamps.inf_rasp_soob = longTime(now) + ": опубликовано расписание на " + dateKey;
    SaveInfo(stamps, core.dir);
    logTimetableEvent(core, ": " + line.rol + " публикация расписания на " + dateKey);
}

// Payload is the date alone; an invalid date sends no reply.
void withdrawTimetable(ServerCore& core, const CommandLine& line, Reply& reply) {
    const std::string dateKey = makeDateKey(line.payload);
    if (!isValidDateKey(dateKey)) return;
    const auto page = timetableFile(core, dateKey);
    if (!std::filesystem::is_regular_file(page)) {
        reply.soob("soobsРасписание на " + dateKey + " не было ранее опубликовано.");
        return;
    }
    // This overload throws on failure, leaving the reply unset and nothing logged.
    std::filesystem::remove(page);
    reply.soob("soobsПубликация расписания на " + dateKey + " успешно отменена");
    logTimetableEvent(core, ": " + line.rol + " отмена публикации расписания на " + dateKey);
}

}  // namespace vedaris
