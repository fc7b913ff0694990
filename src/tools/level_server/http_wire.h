#pragma once
// What travels on one connection of the level server's HTTP server: request heads parsed,
// bodies read within their size and deadline, answers written whole. Used by http_server.cpp
// alone.
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/level_server/http_server.h"

namespace level_server::wire {

using Clock = std::chrono::steady_clock;

struct ParsedHead {
    HttpHead head;
    bool http11 = true;
    std::optional<HttpAnswer> problem;
};

struct Connection {
    int fd = -1;
    std::string peer;
    std::string buffer;  // bytes read and not yet used
    Clock::time_point deadline;
};

enum class ReadStatus : std::uint8_t { Ok, Closed, TimedOut, TooLarge, Malformed };

// Reads from a connection's socket into its buffer, waiting at most until the deadline.
class Reader {
  public:
    Reader(Connection& c, Clock::time_point deadline, const std::atomic<bool>& stopping)
        : c_(c), deadline_(deadline), stopping_(stopping) {}

    // Appends whatever arrives next.
    ReadStatus fill() {
        for (;;) {
            if (stopping_) return ReadStatus::Closed;
            char chunk[64 * 1024];
            const ssize_t got = ::recv(c_.fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                c_.buffer.append(chunk, static_cast<std::size_t>(got));
                return ReadStatus::Ok;
            }
            if (got == 0) return ReadStatus::Closed;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return ReadStatus::Closed;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0) return ReadStatus::TimedOut;
            pollfd p{c_.fd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 250)));
        }
    }

    // The next CRLF-ended line, without its end.
    ReadStatus line(std::string& out, std::size_t maxBytes) {
        for (;;) {
            const auto end = c_.buffer.find("\r\n");
            if (end != std::string::npos) {
                if (end > maxBytes) return ReadStatus::Malformed;
                out = c_.buffer.substr(0, end);
                c_.buffer.erase(0, end + 2);
                return ReadStatus::Ok;
            }
            if (c_.buffer.size() > maxBytes) return ReadStatus::Malformed;
            if (const auto status = fill(); status != ReadStatus::Ok) return status;
        }
    }

    // Exactly n bytes, appended to out.
    ReadStatus exact(std::size_t n, std::string& out) {
        while (c_.buffer.size() < n) {
            if (const auto status = fill(); status != ReadStatus::Ok) return status;
        }
        out.append(c_.buffer, 0, n);
        c_.buffer.erase(0, n);
        return ReadStatus::Ok;
    }

  private:
    Connection& c_;
    Clock::time_point deadline_;
    const std::atomic<bool>& stopping_;
};

HttpAnswer errorAnswer(int status, const std::string& message);
void closeFd(int fd);
std::string lowered(std::string_view text);
// The head up to its closing empty line; a head the server cannot take carries its answer.
ParsedHead parseHead(std::string_view text, std::string peer);
std::string peerName(const sockaddr_storage& address);
// A chunked body of at most maxBytes, appended to body; trailers are read and dropped.
ReadStatus readChunked(Reader& reader, std::size_t maxBytes, std::string& body);
// False when the client is gone, the deadline passed or the server stops.
bool sendAll(int fd, std::string_view data, Clock::time_point deadline,
             const std::atomic<bool>& stopping);
// A refused body may still be on its way. Closing with unread bytes resets the connection,
// which can destroy the answer before the client reads it; so the sending side closes first,
// and a little of what still comes is read and dropped.
void lingeringClose(int fd);
// The status line, the headers and the body, to leave in one write.
std::string serialised(const HttpAnswer& answer, bool keepAlive);

}  // namespace level_server::wire
