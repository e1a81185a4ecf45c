/*
 * Tests replyBytes, which turns a HandlerReply and a ReplyFraming into the exact response bytes,
 * and badRequestBytes. The case table shows that a file gets a windows-1251 content type and that
 * a default reply gets the built-in page. It also shows that kError gets the 404 page and that
 * HEAD drops the body but keeps its Content-Length. A Connection header is added only to close the
 * connection, or to keep an HTTP/1.0 connection alive.
 */
#include "http/http_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace vedaris {
namespace {

using Kind = HandlerReply::Kind;

const std::string kDefaultPage =
    "<!DOCTYPE html>\r\n<html><head><title>Vedaris</title></head><body></body></html>\r\n";
const std::string kNotFoundPage =
    "<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>"
    "<body><h1>404 Not Found</h1></body></html>\r\n";

ReplyFraming framing(bool keepAlive, bool http10, bool head) {
    ReplyFraming f;
    f.keepAlive = keepAlive;
    f.http10 = http10;
    f.head = head;
    return f;
}

TEST(HttpReply, BytesOnTheWire) {
    // The body holds CR LF, a byte above 127 and a NUL, and its length is given as 6 so the NUL is
    // kept; Content-Length counts bytes.
    const HandlerReply file{Kind::kFile, true, std::string("a\r\n\xCF\0b", 6)};
    const HandlerReply emptyFile{Kind::kFile, true, ""};
    // The second field only adds Cache-Control: the refused reply (false) has none, while
    // refusedUser (true) has it with the same page.
    const HandlerReply refused{Kind::kDefault, false, ""};
    const HandlerReply refusedUser{Kind::kDefault, true, ""};
    const HandlerReply error{Kind::kError, true, ""};
    const std::string fileHead =
        "HTTP/1.1 200 OK\r\nCache-Control: no-cache\r\n"
        "Content-Type: text/html; charset=windows-1251\r\nContent-Length: 6\r\n";
    struct Case {
        const char* what;
        const HandlerReply* reply;
        ReplyFraming framing;
        std::string bytes;
    };
    const Case cases[] = {
        {"file", &file, framing(true, false, false), fileHead + "\r\n" + file.body},
        {"file to HEAD", &file, framing(true, false, true), fileHead + "\r\n"},
        {"file, then close", &file, framing(false, false, false),
         fileHead + "Connection: close\r\n\r\n" + file.body},
        {"file to an HTTP/1.0 client that keeps the connection", &file, framing(true, true, false),
         fileHead + "Connection: keep-alive\r\n\r\n" + file.body},
        {"empty file", &emptyFile, framing(true, false, false),
         "HTTP/1.1 200 OK\r\nCache-Control: no-cache\r\n"
         "Content-Type: text/html; charset=windows-1251\r\nContent-Length: 0\r\n\r\n"},
        {"default reply", &refused, framing(true, false, false),
         "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
             std::to_string(kDefaultPage.size()) + "\r\n\r\n" + kDefaultPage},
        {"default reply of a refused user request", &refusedUser, framing(true, false, false),
         "HTTP/1.1 200 OK\r\nCache-Control: no-cache\r\nContent-Type: text/html\r\n"
         "Content-Length: " +
             std::to_string(kDefaultPage.size()) + "\r\n\r\n" + kDefaultPage},
        {"error reply to HEAD", &error, framing(true, false, true),
         "HTTP/1.1 404 Not Found\r\nCache-Control: no-cache\r\nContent-Type: text/html\r\n"
         "Content-Length: " +
             std::to_string(kNotFoundPage.size()) + "\r\n\r\n"},
    };
    // Whole strings are compared, so header order and every CR LF count.
    for (const auto& c : cases) EXPECT_EQ(replyBytes(*c.reply, c.framing), c.bytes) << c.what;
}

TEST(HttpReply, BadRequestClosesTheConnection) {
    const std::string bytes = badRequestBytes();
    EXPECT_TRUE(bytes.starts_with("HTTP/1.1 400 Bad Request\r\n"));
    // Only the status line and a header block ending in "Connection: close" are checked, not the
    // rest of the reply.
    EXPECT_NE(bytes.find("\r\nConnection: close\r\n\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vedaris
