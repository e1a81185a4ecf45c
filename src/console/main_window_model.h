#pragma once

#include <string>
#include <string_view>

namespace vedaris {

class Dialogs;
class TimerSwitch;
struct ServerHost;

// The window's caption as designed; its first letter is a Latin capital C.
inline constexpr std::string_view kDesignedCaption = "Cервер \"Ведарис\" v. 2.0.1";

// The main window without its widgets: start-up, the caption, the active-games label, the two
// timers and the closing rules.
class MainWindowModel {
public:
    MainWindowModel(ServerHost& host, Dialogs& dialogs, TimerSwitch& startupTimer, TimerSwitch& tick);

    // FormCreate: prepares the data tree, loads users and settings and starts the services. An
    // error in a step is shown and the remaining steps are skipped.
    void FormCreate();

    // Timer1Timer, the one-shot start-up timer: true when the window is to hide to the tray.
    bool Timer1Timer();

    // Timer2Timer, once a second.
    void Timer2Timer();

    // FormCloseQuery: whether the window may close; asks unless the session is ending.
    bool FormCloseQuery();
    // FormClose: stops both services before the program ends.
    void FormClose();
    // The operating-system session is ending: close without asking.
    void endSession() { CClose = true; }

    const std::string& caption() const { return caption_; }
    const std::string& gamesLabel() const { return gamesLabel_; }

private:
    void startUp();

    ServerHost& host_;
    Dialogs& dialogs_;
    TimerSwitch& startupTimer_;
    TimerSwitch& tick_;
    std::string cap;
    std::string caption_{kDesignedCaption};
    std::string gamesLabel_ = "Игр";
    bool CClose = false;
};

}  // namespace vedaris
