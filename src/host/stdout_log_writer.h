#pragma once

#include <cstdio>

#include "host/server_log.h"

namespace vedaris {

// Copies every server log line to standard output, so a service manager keeps it.
class StdoutLogWriter final : public ServerLog::Observer {
public:
    void lineAppended(const std::string& line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    void cleared() override {}
};

}  // namespace vedaris
