/*
 * Runs the console's start-up, its timer handlers and its closing decisions against the shared
 * ServerHost. FormCreate runs startUp, which ends by enabling the start-up and tick timers whose
 * handlers are Timer1Timer and Timer2Timer. Each data-lock section has its own scope, so dialogs
 * are called with the lock released.
 */
#include "console/main_window_model.h"

#include <exception>
#include <filesystem>
#include <mutex>

#include "console/dialogs.h"
#include "host/periodic_tick.h"
#include "host/server_host.h"
#include "host/timer_switch.h"
#include "storage/data_tree.h"

namespace vedaris {

MainWindowModel::MainWindowModel(ServerHost& host, Dialogs& dialogs, TimerSwitch& startupTimer,
                                 TimerSwitch& tick)
    : host_(host), dialogs_(dialogs), startupTimer_(startupTimer), tick_(tick) {}

void MainWindowModel::FormCreate() {
    try {
        startUp();
    } catch (const std::exception& error) {
        dialogs_.error(error.what());
    }
}

// A step runs only when every step before it succeeded, because FormCreate catches at the first
// exception, so a failure leaves both timers off.
void MainWindowModel::startUp() {
    const ProgramDir& dir = host_.core.dir;
    cap = caption_;
    createListAndMenuFolders(dir);
    writeListFallbacks(dir);
    {
        std::lock_guard lock(host_.core.dataLock);
        masClear(host_.core.data.MasLogIn);
    }
    CClose = false;
    if (std::filesystem::exists(dir.file("users.ini"))) {
        std::lock_guard lock(host_.core.dataLock);
        LoadUser(host_.core.data.MasLogIn, dir.file("users.ini"));
    }
    if (std::filesystem::exists(dir.file("setting.ini"))) host_.settings.load(dir.file("setting.ini"));
    createTimetableFolder(dir);
    // cap holds the caption as it was before; with organizac "School 5" the caption becomes the
    // designed caption followed by " - School 5".
    caption_ = cap + " - " + host_.settings.settings().organizac;
    writePageFallbacks(dir);
    createBellFolder(dir);
    host_.control.sBitBtn1Click();
    startupTimer_.setEnabled(true);
    tick_.setEnabled(true);
}

bool MainWindowModel::Timer1Timer() {
    // Disabling first makes the start-up timer fire only once; the answer comes from the loaded
    // settings.
    startupTimer_.setEnabled(false);
    return host_.settings.settings().CheckBox[12];
}

void MainWindowModel::Timer2Timer() {
    const TickOutcome outcome = vedaris::Timer2Timer(host_.core);
    gamesLabel_ = outcome.gamesLabel;
    if (outcome.error) dialogs_.error(*outcome.error);
}

bool MainWindowModel::FormCloseQuery() {
    // Once endSession has set CClose, the question is short-circuited and never asked.
    return CClose || dialogs_.question("Закрыть приложение?", "Внимание!");
}

void MainWindowModel::FormClose() { host_.control.stopQuietly(); }

}  // namespace vedaris
