#include "protocol/tcp_connection.h"

#include <mutex>

#include <boost/asio/write.hpp>

#include "protocol/command_dispatch.h"
#include "protocol/server_core.h"

namespace vedaris {

namespace asio = boost::asio;

TcpConnection::TcpConnection(ServerCore& core, asio::ip::tcp::socket socket)
    : core_(core), socket_(std::move(socket)) {
    // Replies are written at once when the socket takes them; a full socket must not block the
    // loop, so writes report "would block" instead.
    socket_.non_blocking(true);
}

void TcpConnection::waitForInput() {
    socket_.async_read_some(asio::buffer(chunk_),
                            [self = shared_from_this()](boost::system::error_code error, std::size_t count) {
                                // An error here is the client going away or resetting.
                                if (error) return self->close();
                                self->received_.append(self->chunk_.data(), count);
                                self->handleReceivedLines();
                            });
}

void TcpConnection::handleReceivedLines() {
    while (true) {
        const auto end = received_.find('\n', scanned_);
        if (end == std::string::npos) {
            // One byte of slack for the CR of a CR LF line of full length.
            if (received_.size() > kMaxLineBytes + 1) return close();
            scanned_ = received_.size();
            if (received_.empty()) received_.shrink_to_fit();
            return waitForInput();
        }
        std::string_view line(received_.data(), end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes) return close();

        const CommandLine command = splitCommandLine(line);
        received_.erase(0, end + 1);
        scanned_ = 0;
        LineOutcome outcome;
        {
            std::lock_guard lock(core_.dataLock);
            outcome = handleCommand(core_, command);
        }
        if (outcome.reply) {
            // Replies are short: the socket nearly always takes them at once, which saves a trip
            // through the event loop. Only a remainder is written asynchronously.
            boost::system::error_code error;
            const std::size_t written = socket_.write_some(asio::buffer(*outcome.reply), error);
            if (error && error != asio::error::would_block) return close();
            if (written < outcome.reply->size())
                return writeRest(outcome.reply->substr(written), outcome.closeConnection);
        }
        if (outcome.closeConnection) return close();
    }
}

void TcpConnection::writeRest(std::string reply, bool closeAfter) {
    auto text = std::make_shared<std::string>(std::move(reply));
    asio::async_write(socket_, asio::buffer(*text),
                      [self = shared_from_this(), text, closeAfter](boost::system::error_code error,
                                                                    std::size_t) {
                          // A client that has gone is not an error of the server.
                          if (error || closeAfter) return self->close();
                          self->handleReceivedLines();
                      });
}

void TcpConnection::close() {
    boost::system::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

}  // namespace vedaris
