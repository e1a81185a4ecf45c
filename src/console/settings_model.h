#pragma once

#include <filesystem>

#include "storage/settings_store.h"

namespace vedaris {

struct ServerCore;

// The settings as the tab "Настройки" holds them on the user-interface thread. Every change is
// copied at once into the shared settings that connection threads read, under the data lock.
class SettingsModel {
public:
    explicit SettingsModel(ServerCore& core) : core_(core) {}

    const Settings& settings() const { return settings_; }
    void set(const Settings& settings);

    // SetLoad: fills the settings from setting.ini; throws std::system_error when it cannot be read.
    void load(const std::filesystem::path& settingsFile);

private:
    ServerCore& core_;
    Settings settings_;
};

}  // namespace vedaris
