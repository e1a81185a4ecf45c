#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vedaris {

// A listening socket with one event-loop thread that serves every accepted connection
// asynchronously. One loop suits this server: every command and request takes the one data lock
// anyway, and a single loop needs no locking of its own, so it answers faster than a pool and
// holds thousands of idle connections for the price of their buffers. Both services are built
// on it.
class ListeningService {
public:
    // Called on the loop thread for every accepted connection.
    using AcceptHandler = std::function<void(boost::asio::ip::tcp::socket)>;

    explicit ListeningService(AcceptHandler onAccept);
    ~ListeningService();
    ListeningService(const ListeningService&) = delete;
    ListeningService& operator=(const ListeningService&) = delete;

    // Listens on the port on every local address (IPv6 and IPv4 where the system has IPv6);
    // port 0 takes a free port. Throws boost::system::system_error when it cannot listen.
    void start(std::uint16_t port);

    // Stops listening, closes every connection and waits until no handler runs any more.
    // Never call it while holding a lock that handlers take.
    void stop();

    bool running() const { return loop_ != nullptr; }
    std::uint16_t localPort() const { return localPort_; }

private:
    void acceptNext();

    AcceptHandler onAccept_;
    std::unique_ptr<boost::asio::io_context> loop_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    std::thread thread_;
    std::uint16_t localPort_ = 0;
};

}  // namespace vedaris
