#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <memory>
#include <optional>

namespace vedaris {

struct ServerCore;

// One client of the HTTP service: reads a request, answers it, and reads the next one while
// the client keeps the connection alive. Every read and write has a time limit, so a silent
// client does not hold its connection for ever. Its handlers run on one thread (the listening
// service keeps each connection on its own loop).
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket);
    void start() { readRequest(); }

private:
    void readRequest();
    void onRequest(boost::beast::error_code error);
    void send(boost::beast::http::response<boost::beast::http::string_body> response);
    void close();

    ServerCore& core_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    // The reply being written; it must live until the write ends.
    boost::beast::http::response<boost::beast::http::string_body> response_;
};

}  // namespace vedaris
