#include "http/http_session.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <exception>
#include <mutex>
#include <string_view>

#include "http/basic_credentials.h"
#include "http/request_handler.h"
#include "http/request_target.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

constexpr auto kIoTimeout = std::chrono::seconds(30);
constexpr std::uint32_t kHeaderLimit = 16 * 1024;
constexpr std::uint64_t kBodyLimit = 64 * 1024;  // requests carry no body worth reading

constexpr std::string_view kDefaultPage =
    "<!DOCTYPE html>\r\n<html><head><title>Vedaris</title></head><body></body></html>\r\n";
constexpr std::string_view kNotFoundPage =
    "<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>"
    "<body><h1>404 Not Found</h1></body></html>\r\n";
constexpr std::string_view kBadRequestPage =
    "<!DOCTYPE html>\r\n<html><head><title>400 Bad Request</title></head>"
    "<body><h1>400 Bad Request</h1></body></html>\r\n";

HandlerReply errorReply() {
    HandlerReply reply;
    reply.kind = HandlerReply::Kind::kError;
    return reply;
}

HandlerReply handle(ServerCore& core, const Request& request) {
    const auto path = decodeRequestPath(request.target());
    if (!path) return errorReply();
    const auto credentials = parseBasicCredentials(request[http::field::authorization]);
    std::lock_guard lock(core.dataLock);
    return IdHTTPServer1CommandGet(*path, credentials, core);
}

Response responseTo(const Request& request, HandlerReply reply) {
    Response response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    if (reply.noCache) response.set(http::field::cache_control, kNoCache);
    switch (reply.kind) {
        case HandlerReply::Kind::kFile:
            response.result(http::status::ok);
            response.set(http::field::content_type, kFileContentType);
            response.body() = std::move(reply.body);
            break;
        case HandlerReply::Kind::kDefault:
            response.result(http::status::ok);
            response.set(http::field::content_type, "text/html");
            response.body() = kDefaultPage;
            break;
        case HandlerReply::Kind::kError:
            response.result(http::status::not_found);
            response.set(http::field::content_type, "text/html");
            response.body() = kNotFoundPage;
            break;
    }
    response.content_length(response.body().size());
    // A HEAD reply announces the length of the body it leaves out.
    if (request.method() == http::verb::head) response.body().clear();
    return response;
}

bool isParseError(beast::error_code error) {
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

}  // namespace

HttpSession::HttpSession(ServerCore& core, boost::asio::ip::tcp::socket socket)
    : core_(core), stream_(std::move(socket)) {}

void HttpSession::readRequest() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(kBodyLimit);
    stream_.expires_after(kIoTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         self->onRequest(error);
                     });
}

void HttpSession::onRequest(beast::error_code error) {
    if (error == http::error::end_of_stream || (error && !isParseError(error))) return close();
    if (error) {
        Response response{http::status::bad_request, 11};
        response.set(http::field::content_type, "text/html");
        response.body() = kBadRequestPage;
        response.keep_alive(false);
        response.prepare_payload();
        return send(std::move(response));
    }
    const Request& request = parser_->get();
    HandlerReply reply;
    try {
        reply = handle(core_, request);
    } catch (const std::exception&) {
        reply = errorReply();
    }
    send(responseTo(request, std::move(reply)));
}

void HttpSession::send(Response response) {
    response_ = std::move(response);
    stream_.expires_after(kIoTimeout);
    http::async_write(stream_, response_,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                          if (error || !self->response_.keep_alive()) return self->close();
                          self->readRequest();
                      });
}

void HttpSession::close() {
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.close();
}

}  // namespace vedaris
