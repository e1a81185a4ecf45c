#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

namespace vedaris {

struct ServerCore;

// One client of the HTTP service: reads a request, answers it, and reads the next one while
// the client keeps the connection alive. A client that neither completes a request nor takes
// its reply for a while is dropped, so idle connections do not pile up. Its handlers run on one
// thread (the listening service keeps each connection on its own loop).
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket);
    void start();

private:
    void readRequest();
    void onRequest(boost::system::error_code error);
    void send(std::string reply, bool keepAlive);
    void watchIdle();
    void close();

    ServerCore& core_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer idleTimer_;
    bool active_ = false;  // a request was read or a reply written since the timer last looked
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::string reply_;  // kept here while it is written
    bool keepAlive_ = true;
};

}  // namespace vedaris
