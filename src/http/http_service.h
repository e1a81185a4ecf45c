#pragma once

#include <cstdint>

#include "net/listening_service.h"

namespace vedaris {

struct ServerCore;

// The HTTP content service: HTTP/1.1 with keep-alive, every request answered by
// IdHTTPServer1CommandGet under the data lock.
class HttpService {
public:
    explicit HttpService(ServerCore& core);
    ~HttpService();

    // Throws boost::system::system_error when it cannot listen on the port.
    void start(std::uint16_t port) { listener_.start(port); }
    void stop() { listener_.stop(); }
    bool running() const { return listener_.running(); }
    std::uint16_t localPort() const { return listener_.localPort(); }

private:
    ListeningService listener_;
};

}  // namespace vedaris
