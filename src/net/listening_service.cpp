#include "net/listening_service.h"

#include <chrono>

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/steady_timer.hpp>

namespace vedaris {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

std::unique_ptr<tcp::acceptor> listenOn(asio::io_context& io, const tcp::endpoint& endpoint) {
    auto acceptor = std::make_unique<tcp::acceptor>(io);
    acceptor->open(endpoint.protocol());
    // One socket for both families where the system has IPv6.
    if (endpoint.protocol() == tcp::v6()) acceptor->set_option(asio::ip::v6_only(false));
    acceptor->set_option(asio::socket_base::reuse_address(true));
    acceptor->bind(endpoint);
    acceptor->listen(asio::socket_base::max_listen_connections);
    return acceptor;
}

// Every local address: IPv6 and IPv4 together, or IPv4 alone where IPv6 is missing or disabled.
std::unique_ptr<tcp::acceptor> openAcceptor(asio::io_context& io, std::uint16_t port) {
    try {
        return listenOn(io, {asio::ip::address_v6::any(), port});
    } catch (const boost::system::system_error&) {
        return listenOn(io, {asio::ip::address_v4::any(), port});
    }
}

}  // namespace

ListeningService::ListeningService(AcceptHandler onAccept) : onAccept_(std::move(onAccept)) {}

ListeningService::~ListeningService() { stop(); }

void ListeningService::start(std::uint16_t port) {
    stop();
    // The hint tells the loop that one thread runs it.
    auto loop = std::make_unique<asio::io_context>(1);
    acceptor_ = openAcceptor(*loop, port);  // throws when the port cannot be taken
    localPort_ = acceptor_->local_endpoint().port();
    loop_ = std::move(loop);
    acceptNext();
    thread_ = std::thread([io = loop_.get()] {
        // A handler that throws ends only its own connection; the loop goes on serving the rest.
        while (true) {
            try {
                io->run();
                return;
            } catch (...) {
            }
        }
    });
}

void ListeningService::stop() {
    if (!loop_) return;
    loop_->stop();
    thread_.join();
    acceptor_.reset();
    // Destroying the loop destroys every pending handler and with it the connections it kept
    // alive, which closes their sockets.
    loop_.reset();
    localPort_ = 0;
}

void ListeningService::acceptNext() {
    acceptor_->async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors or memory: give open connections a moment to end first.
            auto pause = std::make_shared<asio::steady_timer>(*loop_, std::chrono::milliseconds(50));
            pause->async_wait([this, pause](boost::system::error_code waitError) {
                if (!waitError) acceptNext();
            });
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        onAccept_(std::move(socket));
        acceptNext();
    });
}

}  // namespace vedaris
