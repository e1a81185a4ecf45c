#include "protocol/command_dispatch.h"

#include <array>
#include <string_view>

#include "host/server_log.h"
#include "protocol/command_family.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace {

struct CommandEntry {
    std::string_view comanda;
    std::string_view alsoComanda;  // a second code served by the same handler, or empty
    std::string_view rol;          // required role code, or empty for any
    CommandHandler handler;
};

// The command table in dispatch order; at most one entry matches a line.
constexpr std::array<CommandEntry, 10> kCommands = {{
    {"gamee", "", "", gamee},
    {"zameV", "", "", zameV},
    {"newsV", "", "", newsV},
    {"newsD", "zameD", "", deleteRecords},
    {"newsS", "zameS", "", postRecord},
    {"conec", "", "", conec},
    {"publl", "", "Disp", publishTimetable},
    {"pubde", "", "Disp", withdrawTimetable},
    {"publl", "", "Stol", publishMenu},
    {"pubde", "", "Stol", withdrawMenu},
}};

bool matches(const CommandEntry& entry, const CommandLine& line) {
    const bool codeMatches = line.comanda == entry.comanda ||
                             (!entry.alsoComanda.empty() && line.comanda == entry.alsoComanda);
    return codeMatches && (entry.rol.empty() || line.rol == entry.rol);
}

}  // namespace

LineOutcome handleCommand(ServerCore& core, const CommandLine& line) {
    core.log.trimForCommand(core.clock);
    Reply reply;
    LineOutcome outcome;
    for (const auto& entry : kCommands) {
        if (!matches(entry, line)) continue;
        try {
            entry.handler(core, line, reply);
        } catch (...) {
            outcome.closeConnection = true;
        }
        break;
    }
    outcome.reply = reply.text();
    return outcome;
}

}  // namespace vedaris
