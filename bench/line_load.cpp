// Load tool for line-based TCP servers: N connections each send a request line and wait for the
// complete reply before sending the next; reports requests per second and latency percentiles.
// In idle mode it holds N connections open and then times one more request on a new connection.
//
//   line_load load HOST PORT CONNECTIONS SECONDS REQUEST EXPECTED_REPLY
//   line_load idle HOST PORT CONNECTIONS HOLD_SECONDS REQUEST EXPECTED_REPLY
//
// REQUEST is sent followed by "\n" (or "\r\n" when it is prefixed with "crlf:"); the reply is
// complete once EXPECTED_REPLY.size() bytes arrived and must equal it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One load connection: received gathers the bytes of the reply in progress, and sentAt is when its
// latest request went out, the start of that request's latency.
struct Connection {
    int fd = -1;
    std::string received;
    Clock::time_point sentAt;
};

// Prints the errno text of the failing call and ends the whole run with status 1; every socket
// error in this tool is fatal.
[[noreturn]] void fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

// Blocking IPv4 connect in which HOST is read by inet_pton as a numeric address. TCP_NODELAY sends
// each short request line at once instead of holding it back to coalesce.
int connectTo(const char* host, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host, &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("connect");
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE; a send that takes
// fewer bytes than asked also ends the run.
void sendAll(int fd, const std::string& bytes) {
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
        fail("send");
}

// Lifts the soft open-file limit to the hard one so that CONNECTIONS sockets, one descriptor each,
// can be opened.
void raiseFileLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// The index is p × (n − 1), truncated: with 20 samples p = 0.5 picks index 9, and with 1000
// samples p = 0.99 picks index 989. Empty input gives 0.
double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// One request on a fresh connection; returns its latency in milliseconds.
double timeOneRequest(const char* host, int port, const std::string& request, const std::string& expected) {
    // The measured time includes connect and the TCP handshake, not just the request's round trip.
    const auto start = Clock::now();
    const int fd = connectTo(host, port);
    sendAll(fd, request);
    std::string reply;
    char buffer[4096];
    // Reads until at least the expected length has arrived; a close or an error before that ends
    // the run.
    while (reply.size() < expected.size()) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) fail("recv");
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(fd);
    if (reply != expected) {
        std::fprintf(stderr, "unexpected reply: %s\n", reply.c_str());
        std::exit(1);
    }
    return elapsed;
}

int runLoad(const char* host, int port, int count, int seconds, const std::string& request,
            const std::string& expected) {
    const int poller = ::epoll_create1(0);
    std::vector<Connection> connections(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& c = connections[static_cast<std::size_t>(i)];
        c.fd = connectTo(host, port);
        epoll_event event{};
        event.events = EPOLLIN;
        // The connection's index travels in the event, so a ready event leads straight back to its
        // Connection.
        event.data.u32 = static_cast<uint32_t>(i);
        ::epoll_ctl(poller, EPOLL_CTL_ADD, c.fd, &event);
    }
    std::vector<double> latencies;
    // Reserved up front so the timed loop does not reallocate.
    latencies.reserve(4'000'000);
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    // Each connection gets its first request here, and from then on every connection has exactly
    // one request in flight.
    for (auto& c : connections) {
        c.sentAt = Clock::now();
        sendAll(c.fd, request);
    }
    std::vector<epoll_event> events(static_cast<std::size_t>(count));
    char buffer[65536];
    long completed = 0;
    while (Clock::now() < end) {
        // The 100 ms timeout bounds how late the deadline is noticed when no reply arrives.
        const int ready = ::epoll_wait(poller, events.data(), count, 100);
        for (int e = 0; e < ready; ++e) {
            auto& c = connections[events[static_cast<std::size_t>(e)].data.u32];
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n <= 0) fail("recv");
            c.received.append(buffer, static_cast<std::size_t>(n));
            // A reply split over several reads waits here until it is long enough; bytes beyond
            // the expected length make the comparison fail.
            if (c.received.size() < expected.size()) continue;
            if (c.received != expected) {
                std::fprintf(stderr, "unexpected reply: %s\n", c.received.c_str());
                return 1;
            }
            const auto now = Clock::now();
            latencies.push_back(std::chrono::duration<double, std::milli>(now - c.sentAt).count());
            ++completed;
            c.received.clear();
            // The next request's latency starts at the moment this reply completed.
            c.sentAt = now;
            sendAll(c.fd, request);
        }
    }
    // Requests still outstanding at the deadline count neither as completed nor among the
    // latencies.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(latencies.begin(), latencies.end());
    std::printf("connections=%d requests=%ld seconds=%.2f requests_per_second=%.0f p50_ms=%.3f p99_ms=%.3f\n",
                count, completed, elapsed, static_cast<double>(completed) / elapsed,
                percentile(latencies, 0.50), percentile(latencies, 0.99));
    for (auto& c : connections) ::close(c.fd);
    return 0;
}

int runIdle(const char* host, int port, int count, int holdSeconds, const std::string& request,
            const std::string& expected) {
    std::vector<int> held;
    held.reserve(static_cast<std::size_t>(count));
    // These connections never send anything; they only occupy the server while a new client is
    // timed.
    for (int i = 0; i < count; ++i) held.push_back(connectTo(host, port));
    std::printf("idle_connections=%d\n", count);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(holdSeconds));
    std::vector<double> samples;
    // Twenty fresh-connection requests: p50 is the tenth smallest (index 9) and max is the
    // largest.
    for (int i = 0; i < 20; ++i) samples.push_back(timeOneRequest(host, port, request, expected));
    std::sort(samples.begin(), samples.end());
    std::printf("new_client_handshake_ms p50=%.3f max=%.3f\n", percentile(samples, 0.5), samples.back());
    std::fflush(stdout);
    for (const int fd : held) ::close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Seven arguments come after the program name; SECONDS is the hold time in idle mode.
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s load|idle HOST PORT CONNECTIONS SECONDS REQUEST EXPECTED_REPLY\n", argv[0]);
        return 2;
    }
    raiseFileLimit();
    const std::string mode = argv[1];
    std::string request = argv[6];
    // For example, "crlf:ping" becomes "ping\r\n" and "ping" becomes "ping\n".
    request = request.starts_with("crlf:") ? request.substr(5) + "\r\n" : request + "\n";
    const std::string expected = argv[7];
    // atoi gives 0 for text that is not a number.
    const int port = std::atoi(argv[3]), count = std::atoi(argv[4]), seconds = std::atoi(argv[5]);
    if (mode == "load") return runLoad(argv[2], port, count, seconds, request, expected);
    if (mode == "idle") return runIdle(argv[2], port, count, seconds, request, expected);
    return 2;
}
