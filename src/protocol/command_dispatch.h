#pragma once

#include <optional>
#include <string>

#include "protocol/command_line.h"

namespace vedaris {

struct ServerCore;

struct LineOutcome {
    std::optional<std::string> reply;  // sent UTF-8, without terminator
    bool closeConnection = false;      // the command failed: close without further reply
};

// Handles one command line: trims the server log, runs the first matching command of the
// command table and reports its reply. A command that throws closes its connection; whatever
// it had replied before the failure is still sent. Caller holds the data lock.
LineOutcome handleCommand(ServerCore& core, const CommandLine& line);

}  // namespace vedaris
