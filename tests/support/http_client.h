/*
 * A small blocking HTTP/1.1 client for tests, built on TcpClient. send writes a request line, a
 * Host header and the caller's header lines exactly as given. receive reads the head one byte at a
 * time until the blank line, parses it into HttpResponse, then reads Content-Length bytes of body.
 * A status of 0 marks a reply that was cut short.
 */
#pragma once

#include <cctype>
#include <cstdint>
#include <map>
#include <string>

#include "support/tcp_client.h"

namespace vedaris::testing {

struct HttpResponse {
    int status = 0;                              // 0 when no complete reply arrived
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// Standard base64 with "=" padding: every 3 input bytes give 4 characters, so 5 bytes give two
// groups and 8 characters, the last being "=".
inline std::string base64(const std::string& bytes) {
    static const char* const kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes of the last group stay zero; only the output positions they would fill are
        // replaced by "=".
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

inline std::string basicAuthorization(const std::string& user, const std::string& password) {
    // A whole header line ending in CR LF, ready to pass as the headers argument.
    return "Authorization: Basic " + base64(user + ":" + password) + "\r\n";
}

// A minimal HTTP/1.1 client over one connection: the request target is sent exactly as given
// (nothing is normalized), and replies are read by their Content-Length.
class HttpClient {
public:
    explicit HttpClient(std::uint16_t port) : connection_(port) {}

    // Sends one request; `headers` are complete header lines, each ended by CR LF.
    void send(const std::string& target, const std::string& headers = {},
              const std::string& method = "GET", const std::string& version = "HTTP/1.1") {
        connection_.send(method + " " + target + " " + version + "\r\nHost: localhost\r\n" +
                         headers + "\r\n");
    }

    // Reads one reply; a HEAD reply has no body whatever its Content-Length says.
    HttpResponse receive(bool head = false) {
        HttpResponse response;
        std::string headText;
        // Reads one byte at a time so that no byte of the body or of a following reply is taken
        // out of the connection early.
        while (!headText.ends_with("\r\n\r\n")) {
            const std::string byte = connection_.receive(1);
            // The peer closed or the 5-second receive limit ran out before the blank line; status
            // stays 0.
            if (byte.empty()) return response;
            headText += byte;
        }
        parseHead(headText, response);
        const std::string length = response.header("content-length");
        // Without a Content-Length no body is read, so a body sent without one stays unread in the
        // connection.
        if (!head && !length.empty()) {
            const auto size = std::stoul(length);
            response.body = connection_.receive(size);
            // A short body, from a close or a time-out, marks the whole reply incomplete.
            if (response.body.size() != size) response.status = 0;
        }
        return response;
    }

    HttpResponse get(const std::string& target, const std::string& headers = {}) {
        send(target, headers);
        return receive();
    }

    TcpClient& connection() { return connection_; }

private:
    static void parseHead(const std::string& text, HttpResponse& response) {
        // Header lines start after the status line; for "HTTP/1.1 200 OK\r\nA: b\r\n\r\n" the
        // status is 200 and headers holds "a" → "b".
        std::size_t lineStart = text.find("\r\n") + 2;
        const auto space = text.find(' ');
        response.status = std::stoi(text.substr(space + 1, 3));
        // Stops at the final empty line; the last two bytes of the head are its CR LF.
        while (lineStart < text.size() - 2) {
            const auto lineEnd = text.find("\r\n", lineStart);
            const std::string line = text.substr(lineStart, lineEnd - lineStart);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            // Names are lowered so lookups such as "content-length" match however the server
            // spells them; a repeated header keeps its last value.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::size_t valueStart = colon + 1;
            while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
            response.headers[name] = line.substr(valueStart);
            lineStart = lineEnd + 2;
        }
    }

    TcpClient connection_;
};

}  // namespace vedaris::testing
