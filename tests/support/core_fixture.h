#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "host/random_source.h"
#include "host/server_log.h"
#include "protocol/command_dispatch.h"
#include "protocol/server_core.h"
#include "support/fake_clock.h"
#include "support/scripted_random.h"
#include "support/temp_dir.h"

namespace vedaris::testing {

// A server core over a temporary program directory, a fake clock and scripted chance.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : core(ProgramDir(dir.path()), clock, log, random) {}

    // Handles one received line as the TCP service does.
    LineOutcome run(const std::string& line) {
        const CommandLine command = splitCommandLine(line);
        std::lock_guard lock(core.dataLock);
        return handleCommand(core, command);
    }

    std::string replyTo(const std::string& line) { return run(line).reply.value_or("<none>"); }

    void addUser(std::array<std::string, 9> entries) {
        TMassLogIn user;
        user.MLlogIn = std::move(entries);
        core.data.MasLogIn.MLlogIn.push_back(user);
        core.data.MasLogIn.Count = static_cast<std::int32_t>(core.data.MasLogIn.MLlogIn.size());
    }

    TempDir dir;
    FakeClock clock;
    ServerLog log;
    ScriptedRandom random;
    ServerCore core;
};

}  // namespace vedaris::testing
