#pragma once

#include "net/listening_service.h"

namespace vedaris {

struct ServerCore;

// The HTTP content service: HTTP/1.1 with keep-alive, every request answered by
// IdHTTPServer1CommandGet under the data lock.
class HttpService : public ListeningService {
public:
    explicit HttpService(ServerCore& core);
};

}  // namespace vedaris
