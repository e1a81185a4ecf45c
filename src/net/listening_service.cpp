#include "net/listening_service.h"

#include <chrono>

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/steady_timer.hpp>

namespace vedaris {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

std::unique_ptr<tcp::acceptor> openAcceptor(asio::io_context& io, std::uint16_t port) {
    auto acceptor = std::make_unique<tcp::acceptor>(io);
    boost::system::error_code v6Error;
    acceptor->open(tcp::v6(), v6Error);
    if (!v6Error) {
        acceptor->set_option(asio::ip::v6_only(false));
        acceptor->set_option(asio::socket_base::reuse_address(true));
        acceptor->bind({asio::ip::address_v6::any(), port});
    } else {
        acceptor->open(tcp::v4());
        acceptor->set_option(asio::socket_base::reuse_address(true));
        acceptor->bind({asio::ip::address_v4::any(), port});
    }
    acceptor->listen(asio::socket_base::max_listen_connections);
    return acceptor;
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
    thread_ = std::thread([io = loop_.get()] { io->run(); });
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
