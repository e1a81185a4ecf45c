#pragma once

#include "net/listening_service.h"

namespace vedaris {

struct ServerCore;

// The TCP command service: LF-ended UTF-8 lines of at most 16,384 bytes, each handled in order
// under the data lock, each answered with at most one reply.
class TcpService : public ListeningService {
public:
    explicit TcpService(ServerCore& core);
};

}  // namespace vedaris
