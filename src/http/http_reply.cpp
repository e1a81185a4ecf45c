/*
 * Builds the raw bytes of each HTTP reply. replyBytes picks the status, content type and body from
 * the handler's kind, and framed writes the status line, headers and body into one string. Files
 * go out as Windows-1251 HTML; the default and error replies are fixed pages.
 */
#include "http/http_reply.h"

#include <string_view>

namespace vedaris {

namespace {

constexpr std::string_view kNoCache = "no-cache";
constexpr std::string_view kFileContentType = "text/html; charset=windows-1251";
constexpr std::string_view kDefaultPage =
    "<!DOCTYPE html>\r\n<html><head><title>Vedaris</title></head><body></body></html>\r\n";
constexpr std::string_view kNotFoundPage =
    "<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>"
    "<body><h1>404 Not Found</h1></body></html>\r\n";
constexpr std::string_view kBadRequestPage =
    "<!DOCTYPE html>\r\n<html><head><title>400 Bad Request</title></head>"
    "<body><h1>400 Bad Request</h1></body></html>\r\n";

void addHeader(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
}

// The reply is written by hand: a status line and at most five headers, and Beast's general
// serializer cost a tenth of the throughput on the change-stamps request every client polls.
std::string framed(std::string_view status, bool noCache, std::string_view contentType,
                   std::string_view body, const ReplyFraming& framing) {
    std::string out;
    // The 160 extra bytes leave room for the status line and headers, so appending the body
    // usually needs no second allocation.
    out.reserve(160 + body.size());
    out += "HTTP/1.1 ";
    out += status;
    out += "\r\n";
    if (noCache) addHeader(out, "Cache-Control", kNoCache);
    addHeader(out, "Content-Type", contentType);
    addHeader(out, "Content-Length", std::to_string(body.size()));
    // HTTP/1.1 keeps connections open by default, so only closing needs a header there; an
    // HTTP/1.0 client closes unless it is told keep-alive.
    if (!framing.keepAlive) {
        addHeader(out, "Connection", "close");
    } else if (framing.http10) {
        addHeader(out, "Connection", "keep-alive");
    }
    out += "\r\n";
    // A HEAD reply still carries the Content-Length of the body it leaves out.
    if (!framing.head) out += body;
    return out;
}

}  // namespace

std::string replyBytes(const HandlerReply& reply, const ReplyFraming& framing) {
    switch (reply.kind) {
        case HandlerReply::Kind::kFile:
            return framed("200 OK", reply.noCache, kFileContentType, reply.body, framing);
        case HandlerReply::Kind::kDefault:
            return framed("200 OK", reply.noCache, "text/html", kDefaultPage, framing);
        case HandlerReply::Kind::kError:
            break;
    }
    // kError, and any kind value not listed above, falls through to the 404 page.
    return framed("404 Not Found", reply.noCache, "text/html", kNotFoundPage, framing);
}

std::string badRequestBytes() {
    // The framing closes the connection, matching the false keepAlive that the session passes
    // along with these bytes.
    ReplyFraming closing;
    closing.keepAlive = false;
    return framed("400 Bad Request", false, "text/html", kBadRequestPage, closing);
}

}  // namespace vedaris
