#include "net/listening_service.h"

#include <algorithm>
#include <chrono>

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace vedaris {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

unsigned poolSize() { return std::max(2u, std::thread::hardware_concurrency()); }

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
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (unsigned i = 0; i < poolSize(); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    acceptor_ = openAcceptor(*loops.front(), port);  // throws when the port cannot be taken
    localPort_ = acceptor_->local_endpoint().port();
    loops_ = std::move(loops);
    acceptNext();
    for (auto& loop : loops_) {
        threads_.emplace_back([io = loop.get()] {
            // Keeps a loop that has no connection yet waiting for one.
            const auto idle = asio::make_work_guard(*io);
            io->run();
        });
    }
}

void ListeningService::stop() {
    for (auto& loop : loops_) loop->stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
    acceptor_.reset();
    // Destroying a loop destroys every pending handler and with it the connections it kept
    // alive, which closes their sockets.
    loops_.clear();
    localPort_ = 0;
}

void ListeningService::acceptNext() {
    auto& loop = *loops_[nextLoop_];
    nextLoop_ = (nextLoop_ + 1) % loops_.size();
    acceptor_->async_accept(loop, [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors or memory: give open connections a moment to end first.
            auto pause = std::make_shared<asio::steady_timer>(*loops_.front(),
                                                              std::chrono::milliseconds(50));
            pause->async_wait([this, pause](boost::system::error_code waitError) {
                if (!waitError) acceptNext();
            });
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // Start the connection on its own loop's thread.
        const auto executor = socket.get_executor();
        asio::post(executor, [this, socket = std::move(socket)]() mutable { onAccept_(std::move(socket)); });
        acceptNext();
    });
}

}  // namespace vedaris
