/*
 * Works out which client a request counts against and limits how many writes that client may make
 * per window. The address text from clientAddress is suited as the key for take, which keeps one
 * window per key under a mutex, so several threads may call it.
 */
#include "tools/level_server/client_limits.h"

#include <algorithm>
#include <string_view>

namespace level_server {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool trusted(const std::vector<std::string>& proxies, std::string_view address) {
    return std::find(proxies.begin(), proxies.end(), address) != proxies.end();
}

}  // namespace

// Walks the header from its right end. With P and Q as proxies, peer P and the header "a, b, Q", Q
// is passed over and b is the answer. If each entry is a proxy, the leftmost one is used.
std::string clientAddress(const HttpHead& head, const std::vector<std::string>& trustedProxies) {
    if (!trusted(trustedProxies, head.peer)) return head.peer;
    const std::string* forwarded = head.header("x-forwarded-for");
    if (!forwarded) return head.peer;
    std::string_view rest = *forwarded;
    std::string_view client;
    while (!rest.empty()) {
        const auto comma = rest.rfind(',');
        const std::string_view entry =
            trimmed(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
        if (entry.empty()) continue;
        client = entry;
        if (!trusted(trustedProxies, entry)) break;
    }
    return client.empty() ? head.peer : std::string(client);
}

std::chrono::seconds WriteWindows::take(const std::string& client, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const auto ended = [&](const Window& w) { return now - w.start >= window_; };
    auto found = windows_.find(client);
    if (found == windows_.end()) {
        // Ended windows are swept out only when the map is full, as the sweep visits every entry.
        if (windows_.size() >= kMaxClients)
            std::erase_if(windows_, [&](const auto& entry) { return ended(entry.second); });
        if (windows_.size() >= kMaxClients) return window_;
        found = windows_.emplace(client, Window{now, 0}).first;
    } else if (ended(found->second)) {
        found->second = {now, 0};
    }
    Window& w = found->second;
    if (w.writes >= writesPerWindow_) {
        // Rounded up, so half a second left gives 1; zero would mean the write may go ahead.
        const auto left = std::chrono::ceil<std::chrono::seconds>(w.start + window_ - now);
        return std::max(left, std::chrono::seconds{1});
    }
    ++w.writes;
    return std::chrono::seconds{0};
}

}  // namespace level_server
