/*
 * Serves one HTTP connection as a loop of read, handle and write. readRequest parses with a fresh
 * size-limited parser, and onRequest runs the handler under the data lock and frames the reply.
 * send writes the reply, then reads again or closes. An idle timer runs beside this loop and
 * shares the active_ flag with it; every handler holds shared_from_this, so the session lives
 * while any operation is pending.
 */
#include "http/http_session.h"

#include <chrono>
#include <exception>
#include <mutex>

#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>

#include "http/basic_credentials.h"
#include "http/http_reply.h"
#include "http/request_handler.h"
#include "http/request_target.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

using Request = http::request<http::string_body>;

// A connection on which no request was read and no reply written for a whole period is closed
// at the end of the next one: a silent client is dropped after 15 to 30 seconds.
constexpr auto kIdlePeriod = std::chrono::seconds(15);
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr std::uint64_t kBodyLimit = 64 * 1024;  // requests carry no body worth reading

// Decoding the path and parsing the credentials happen before the lock is taken, so only the
// handler itself runs under it.
HandlerReply handle(ServerCore& core, const Request& request) {
    const auto path = decodeRequestPath(request.target());
    const auto credentials = parseBasicCredentials(request[http::field::authorization]);
    std::lock_guard lock(core.dataLock);
    return IdHTTPServer1CommandGet(path, credentials, core);
}

bool isParseError(error_code error) {
    // Any error in Beast's HTTP category counts, including the header and body limits.
    // end_of_stream belongs to that category too, which is why onRequest tests for it first.
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

}  // namespace

HttpSession::HttpSession(ServerCore& core, asio::ip::tcp::socket socket)
    : core_(core), socket_(std::move(socket)), idleTimer_(socket_.get_executor()) {}

void HttpSession::start() {
    watchIdle();
    readRequest();
}

// One timer per connection that wakes once a period, rather than one armed and cancelled around
// every read and write.
void HttpSession::watchIdle() {
    idleTimer_.expires_after(kIdlePeriod);
    idleTimer_.async_wait([self = shared_from_this()](error_code error) {
        if (error) return;  // closed meanwhile
        if (!self->active_) return self->close();
        self->active_ = false;
        self->watchIdle();
    });
}

void HttpSession::readRequest() {
    // A request parser serves one message only, so each request gets a new one. buffer_ is kept,
    // along with any bytes already read past the previous request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(kBodyLimit);
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, std::size_t) { self->onRequest(error); });
}

void HttpSession::onRequest(error_code error) {
    if (error == http::error::end_of_stream || (error && !isParseError(error))) return close();
    active_ = true;
    if (error) return send(badRequestBytes(), false);
    const Request& request = parser_->get();
    HandlerReply reply;
    try {
        reply = handle(core_, request);
    } catch (const std::exception&) {
        // A throwing handler gets the 404 reply, and the connection stays open if the request
        // asked for that.
        reply = HandlerReply{HandlerReply::Kind::kError, false, {}};
    }
    ReplyFraming framing;
    framing.keepAlive = request.keep_alive();
    framing.http10 = request.version() == 10;
    framing.head = request.method() == http::verb::head;
    send(replyBytes(reply, framing), framing.keepAlive);
}

void HttpSession::send(std::string reply, bool keepAlive) {
    // The write reads from reply_ until it completes, so the bytes must outlive this call.
    reply_ = std::move(reply);
    keepAlive_ = keepAlive;
    asio::async_write(socket_, asio::buffer(reply_),
                      [self = shared_from_this()](error_code error, std::size_t) {
                          if (error || !self->keepAlive_) return self->close();
                          self->active_ = true;
                          self->readRequest();
                      });
}

void HttpSession::close() {
    error_code ignored;
    // Cancelling the timer makes its pending wait complete with an error, which drops that
    // handler's hold on the session.
    idleTimer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    socket_.close(ignored);
}

}  // namespace vedaris
