#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>

namespace vedaris {

struct ServerCore;

// Longest command line accepted, in bytes before the LF (a CR before the LF not counted).
inline constexpr std::size_t kMaxLineBytes = 16384;

// One client of the TCP service; lines are handled one at a time, in order. Its read buffer is
// small, so that thousands of idle connections cost little: longer lines arrive in pieces.
class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    TcpConnection(ServerCore& core, boost::asio::ip::tcp::socket socket);
    void start() { waitForInput(); }

private:
    void waitForInput();
    // Handles the complete lines received so far, stopping after one whose reply must be
    // written first.
    void handleReceivedLines();
    void writeRest(std::string reply, bool closeAfter);
    void close();

    ServerCore& core_;
    boost::asio::ip::tcp::socket socket_;
    std::array<char, 512> chunk_;
    std::string received_;
    std::size_t scanned_ = 0;  // bytes of received_ already searched for an LF
};

}  // namespace vedaris
