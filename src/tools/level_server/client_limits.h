#pragma once
// Who may write a shared level, and how often: anonymous writes are counted per client address
// in a fixed window. The address is the socket's peer; X-Forwarded-For is believed only when
// that peer is a proxy the server was told to trust, as anyone can send the header.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/level_server/http_server.h"

namespace level_server {

// The client of a request: the socket's peer, or, when the peer is one of `trustedProxies`, the
// last address X-Forwarded-For names that is not a trusted proxy itself (a proxy appends the
// address it saw, so the ones before it are the client's own claims).
std::string clientAddress(const HttpHead& head, const std::vector<std::string>& trustedProxies);

// Counts writes per client in fixed windows that start at each client's first write.
class WriteWindows {
  public:
    using Clock = std::chrono::steady_clock;
    // Past this many clients in their windows at once, new ones wait for a window to end.
    static constexpr std::size_t kMaxClients = 200'000;

    WriteWindows(int writesPerWindow, std::chrono::seconds window)
        : writesPerWindow_(writesPerWindow), window_(window) {}

    // Counts one write of `client` at `now`. Answers zero when it may go ahead, else the whole
    // seconds until its window ends.
    [[nodiscard]] std::chrono::seconds take(const std::string& client, Clock::time_point now);

  private:
    struct Window {
        Clock::time_point start;
        int writes = 0;
    };
    int writesPerWindow_;
    std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace level_server
