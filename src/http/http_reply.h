#pragma once

#include <string>

#include "http/request_handler.h"

namespace vedaris {

// How the request asked to be answered.
struct ReplyFraming {
    bool keepAlive = true;  // the connection stays open for the next request
    bool http10 = false;    // an HTTP/1.0 client keeps it open only when told so
    bool head = false;      // a HEAD request: the headers of the reply without its body
};

// The bytes of the HTTP/1.1 reply for the handler's decision: the file with its two headers,
// the short default page (200), or the error page (404).
std::string replyBytes(const HandlerReply& reply, const ReplyFraming& framing);

// The reply to a request that could not be parsed; the connection closes after it.
std::string badRequestBytes();

}  // namespace vedaris
