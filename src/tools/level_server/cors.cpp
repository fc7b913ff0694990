/*
 * Decides from a request's origin and method which cross-origin headers its answer carries. Reads
 * and writes are checked against separate origin lists, and a preflight is judged by the method it
 * asks about.
 */
#include "tools/level_server/cors.h"

#include <algorithm>
#include <sstream>

namespace level_server {
namespace {

bool allows(const std::vector<std::string>& origins, const std::string& origin) {
    return std::any_of(origins.begin(), origins.end(),
                       [&](const std::string& o) { return o == "*" || o == origin; });
}

bool isWrite(const std::string& method) {
    return method == "PUT" || method == "POST" || method == "PATCH" || method == "DELETE";
}

}  // namespace

std::vector<std::string> originList(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string origin; std::getline(in, origin, ',');) {
        // Empty pieces are dropped, so "a,,b" gives two origins.
        if (!origin.empty()) out.push_back(origin);
    }
    return out;
}

std::vector<Header> corsHeaders(const CorsPolicy& policy, const std::string& origin,
                                const std::string& method, const std::string& requestedMethod) {
    if (origin.empty()) return {};
    const bool preflight = method == "OPTIONS";
    // An OPTIONS request asking for PUT is checked against the write list, like the PUT that
    // follows it.
    const std::string& asked = preflight ? requestedMethod : method;
    const bool write = isWrite(asked);
    const bool allowed =
        write ? allows(policy.writeOrigins, origin) : allows(policy.readOrigins, origin);
    // Sent even on a refusal, so that a cache does not reuse one origin's answer for another.
    std::vector<Header> headers{{"Vary", "Origin"}};
    // Without an allow-origin header the browser keeps the answer from the page.
    if (!allowed) return headers;
    headers.emplace_back("Access-Control-Allow-Origin", origin);
    if (preflight) {
        const bool writes = allows(policy.writeOrigins, origin);
        headers.emplace_back("Access-Control-Allow-Methods", writes ? "GET, PUT" : "GET");
        headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
        headers.emplace_back("Access-Control-Max-Age", "600");
    }
    return headers;
}

}  // namespace level_server
