#pragma once

#include <optional>
#include <string>

namespace vedaris {

struct ServerCore;

struct TickOutcome {
    std::string gamesLabel;            // the caption of the active-games label
    std::optional<std::string> error;  // a failure of the nightly sweep, to show the administrator
};

// Timer2Timer, the once-a-second housekeeping: lets idle game rooms expire, counts the rooms in
// use and, at 0:05:00, runs the nightly sweep. Takes the data lock for the whole tick; the error
// is returned rather than shown, since no message may be open while the lock is held.
TickOutcome Timer2Timer(ServerCore& core);

}  // namespace vedaris
