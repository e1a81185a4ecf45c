#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace vedaris {

// A listening socket with a small pool of threads serving every accepted connection
// asynchronously. Each thread runs an event loop of its own and connections are handed out in
// turn, so a connection's handlers always run on one thread and the loops share no locks.
// Both services are built on it.
class ListeningService {
public:
    // Called on a pool thread for every accepted connection; the socket belongs to the pool.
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

    bool running() const { return !loops_.empty(); }
    std::uint16_t localPort() const { return localPort_; }

private:
    void acceptNext();

    AcceptHandler onAccept_;
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::size_t nextLoop_ = 0;  // used by the accepting thread only
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    std::vector<std::thread> threads_;
    std::uint16_t localPort_ = 0;
};

}  // namespace vedaris
