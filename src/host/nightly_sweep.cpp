#include "host/nightly_sweep.h"

#include <functional>
#include <stdexcept>

#include "common/fields.h"
#include "host/calendar.h"
#include "host/clock.h"
#include "host/server_log.h"
#include "protocol/server_core.h"
#include "storage/atomic_file.h"
#include "storage/text_file.h"

namespace vedaris {

namespace fs = std::filesystem;

namespace {

constexpr int kDaysPerMonth = 30;

// A step that cannot read a date stops the sweep with this error.
struct UnreadableDate : std::runtime_error {
    explicit UnreadableDate(const std::string& text)
        : std::runtime_error("«" + text + "» не является датой") {}
};

DayNumber dateOrThrow(const std::string& text) {
    const auto date = readShortDate(text);
    if (!date) throw UnreadableDate(text);
    return *date;
}

// The number of months of a retention list, as its selected item reads.
std::string monthsText(const Settings& settings, int list) {
    const int position = settings.ComboBox[list];
    if (position < 0) throw std::runtime_error("не выбрано число месяцев для удаления");
    return std::to_string(position + 1);
}

std::string monthsWord(const std::string& months) { return months == "1" ? " месяца" : " месяцев"; }

std::string dateOfRecord(std::string record) { return takeField(record, simv); }

// Rewrites a record file with the lines `keep` accepts. The kept lines go to data_tmp.ini, which
// then replaces data.ini in one rename; when nothing is kept data.ini is deleted and the empty
// data_tmp.ini stays. Returns whether any line was removed.
bool sweepRecordFile(const ProgramDir& dir, const std::string& folder,
                     const std::function<bool(const std::string&)>& keep) {
    const auto dataFile = dir.file(folder + "\\data.ini");
    if (!fs::exists(dataFile)) return false;
    // A file that is there but cannot be read ends the step; read as empty it would be deleted.
    const auto bytes = readFileBytes(dataFile);
    if (!bytes) throw std::runtime_error("не удалось прочитать " + dataFile.string());
    std::vector<std::string> lines;
    for (auto& line : decodeLines(*bytes)) {
        if (line.empty()) break;  // an empty line ends the records
        lines.push_back(std::move(line));
    }
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        if (keep(line)) kept.push_back(line);
    }
    const auto temporary = dir.file(folder + "\\data_tmp.ini");
    writeTextLines(temporary, kept);
    std::error_code ignored;
    if (kept.empty()) {
        fs::remove(dataFile, ignored);
    } else {
        fs::rename(temporary, dataFile, ignored);
    }
    return kept.size() != lines.size();
}

void sweepAnnouncements(ServerCore& core, DayNumber today) {
    const std::string months = monthsText(core.data.settings, 1);
    const DayNumber limit = today - kDaysPerMonth * std::stol(months);
    const bool removed = sweepRecordFile(core.dir, "news", [&](const std::string& line) {
        return dateOrThrow(dateOfRecord(line)) >= limit && line.find('.') != std::string::npos;
    });
    if (removed) core.log.event(core.clock, ": удалены объявления старше " + months + monthsWord(months));
}

void sweepNotes(ServerCore& core, DayNumber today) {
    // A note whose date cannot be read is kept: nothing is lost over a date a client mistyped.
    const bool removed = sweepRecordFile(core.dir, "zametki", [&](const std::string& line) {
        const auto date = readShortDate(dateOfRecord(line));
        return !date || *date >= today;
    });
    if (removed) core.log.event(core.clock, ": удалены заметки старше 1 дня");
}

// The date text of a timetable or menu file name such as 01.09.24.ini: day, month and year,
// a two-digit year in this century; nothing when a part is missing.
std::optional<std::string> dateTextOfName(const std::string& name) {
    std::string rest = name.substr(0, name.find("ini"));
    const std::string day = takeField(rest, ".");
    const std::string month = takeField(rest, ".");
    std::string year = takeField(rest, ".");
    if (day.empty() || month.empty() || year.empty()) return std::nullopt;
    if (year.size() == 2) year = "20" + year;
    return day + "." + month + "." + year;
}

// Deletes the dated pages of a folder older than the retention of months list `list` allows;
// `alsoRemove` takes away what belongs to a deleted page. When a page went, logs `removedText`
// followed by the number of months.
void sweepDatedPages(ServerCore& core, const std::string& folder, int list, DayNumber today,
                     std::string_view removedText,
                     const std::function<void(const std::string&)>& alsoRemove) {
    const std::string months = monthsText(core.data.settings, list);
    const long days = kDaysPerMonth * std::stol(months);
    const auto folderPath = core.dir.file(folder);
    bool removed = false;
    for (const auto& name : GetAllFiles(folderPath, folderPath)) {
        const auto dateText = dateTextOfName(name);
        if (!dateText) continue;
        const auto file = folderPath / name;
        if (!fs::exists(file)) continue;
        if (today > dateOrThrow(*dateText) + days) {
            std::error_code ignored;
            fs::remove(file, ignored);
            if (alsoRemove) alsoRemove(name);
            removed = true;
        }
    }
    if (removed) core.log.event(core.clock, std::string(removedText) + months + monthsWord(months));
}

void sweepTimetables(ServerCore& core, DayNumber today) {
    sweepDatedPages(core, "raspisanie", 3, today, ": удалено расписание старше ", nullptr);
}

void sweepMenus(ServerCore& core, DayNumber today) {
    const auto removeParts = [&](const std::string& name) {
        DelDir(core.dir.file("menu") / name.substr(0, name.find(".ini")));
    };
    sweepDatedPages(core, "menu", 2, today, ": удалено меню старше ", removeParts);
}

}  // namespace

std::vector<std::string> GetAllFiles(const fs::path& Path, const fs::path& del) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(Path, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string relative = it->path().string().substr(del.string().size() + 1);
        if (relative == "error.ini" || relative == "info.ini") continue;
        if (it->path().string().find(".ini") == std::string::npos) continue;
        names.push_back(relative);
    }
    return names;
}

bool DelDir(const fs::path& dir) {
    std::error_code error;
    fs::remove_all(dir, error);
    return !error;
}

std::optional<std::string> runNightlySweep(ServerCore& core) {
    const DayNumber today = dayNumber(core.clock.now());
    const Settings& settings = core.data.settings;
    try {
        if (settings.CheckBox[14]) sweepAnnouncements(core, today);
        if (settings.CheckBox[13]) sweepNotes(core, today);
        if (settings.CheckBox[16]) sweepTimetables(core, today);
        if (settings.CheckBox[15]) sweepMenus(core, today);
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace vedaris
