/*
 * Accepts TCP clients and hands each accepted socket to a new TcpConnection, started at once.
 */
#include "protocol/tcp_service.h"

#include "protocol/tcp_connection.h"

namespace vedaris {

TcpService::TcpService(ServerCore& core)
    : ListeningService([&core](boost::asio::ip::tcp::socket socket) {
          std::make_shared<TcpConnection>(core, std::move(socket))->start();
      }) {}

}  // namespace vedaris
