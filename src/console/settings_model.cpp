/*
 * Keeps the interface copy and the shared copy equal. set updates both, and load goes through set,
 * so a SetLoad that throws changes neither.
 */
#include "console/settings_model.h"

#include <mutex>

#include "protocol/server_core.h"

namespace vedaris {

void SettingsModel::set(const Settings& settings) {
    settings_ = settings;
    std::lock_guard lock(core_.dataLock);
    core_.data.settings = settings_;
}

void SettingsModel::load(const std::filesystem::path& settingsFile) { set(SetLoad(settingsFile)); }

}  // namespace vedaris
