/*
 * Loopback TCP helpers for tests. freePort asks the kernel for an unused port number. TcpClient
 * connects at construction, fails with an exception if the connection is refused, and closes its
 * socket in the destructor; it cannot be copied. Its reads use poll with a time limit, and a read
 * of zero bytes or an error records that the peer closed, which closedWithin reports.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vedaris::testing {

// A port that was free a moment ago.
inline std::uint16_t freePort() {
    // The address is zeroed, so the port is 0 and the kernel picks one; the socket is closed right
    // away, so another process may take the port before the test uses it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A blocking TCP client on the loopback address.
class TcpClient {
public:
    explicit TcpClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
        }
        // Turns off Nagle's algorithm so each short line is sent at once instead of being held
        // back and merged.
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~TcpClient() { ::close(fd_); }
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL makes a write to a closed connection fail with an error rather than
            // raise SIGPIPE, so the exception below is thrown instead.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("send failed");
            sent += static_cast<std::size_t>(n);
        }
    }
    void sendLine(const std::string& line) { send(line + "\n"); }

    // Reads until `size` bytes arrived, the peer closed, or the time ran out.
    std::string receive(std::size_t size, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::string data;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (data.size() < size) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // When the limit runs out, a short string is returned rather than an error; tests
            // compare it with the expected reply.
            if (left.count() <= 0 || !readable(left)) break;
            char buffer[65536];
            // Never asks for more than is still missing, so bytes of a later reply stay in the
            // socket for the next call.
            const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, size - data.size()), 0);
            if (n <= 0) {
                closedByPeer_ = true;
                break;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }

    // Everything that arrives until the line stays quiet for `quiet`.
    std::string receiveAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) {
        std::string data;
        // Each read restarts the quiet period, so a steady stream keeps the loop going.
        while (readable(quiet)) {
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByPeer_ = true;
                break;
            }
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }

    // True when the server closed the connection within the time.
    bool closedWithin(std::chrono::milliseconds limit) {
        // Data that arrives is thrown away; only whether the peer closed within the limit counts.
        receiveAll(limit);
        return closedByPeer_;
    }

private:
    bool readable(std::chrono::milliseconds limit) {
        pollfd p{fd_, POLLIN, 0};
        // True only when data or a close is waiting; a time-out or a poll error both give false.
        return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
    }

    int fd_ = -1;
    bool closedByPeer_ = false;
};

}  // namespace vedaris::testing
