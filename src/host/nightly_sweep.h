#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vedaris {

struct ServerCore;

// The names of the files directly in `Path` whose name contains ".ini", except "error.ini" and
// "info.ini" (sub-folders are not entered). `del` is the folder whose path is cut off the full
// names; the sweep passes `Path` itself.
std::vector<std::string> GetAllFiles(const std::filesystem::path& Path, const std::filesystem::path& del);

// Removes a folder with everything in it; true on success.
bool DelDir(const std::filesystem::path& dir);

// The nightly sweep: old announcements, notes, timetables and menus go, each store only when its
// retention switch is on. A date that cannot be read ends the sweep there and is returned as the
// error to show; the files of the failed step stay as they were. Caller holds the data lock.
std::optional<std::string> runNightlySweep(ServerCore& core);

}  // namespace vedaris
