#pragma once

#include <cstdint>

#include "net/listening_service.h"

namespace vedaris {

struct ServerCore;

// The TCP command service: LF-ended UTF-8 lines of at most 16,384 bytes, each handled in order
// under the data lock, each answered with at most one reply.
class TcpService {
public:
    explicit TcpService(ServerCore& core);
    ~TcpService();

    void start(std::uint16_t port) { listener_.start(port); }
    void stop() { listener_.stop(); }
    bool running() const { return listener_.running(); }
    std::uint16_t localPort() const { return listener_.localPort(); }

private:
    ListeningService listener_;
};

}  // namespace vedaris
