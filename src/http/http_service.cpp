/*
 * Each accepted socket starts an HttpSession, which its own pending handlers keep alive
 * afterwards.
 */
#include "http/http_service.h"

#include "http/http_session.h"

namespace vedaris {

HttpService::HttpService(ServerCore& core)
    : ListeningService([&core](boost::asio::ip::tcp::socket socket) {
          std::make_shared<HttpSession>(core, std::move(socket))->start();
      }) {}

}  // namespace vedaris
