#pragma once
// What the cloud code needs from HTTP: send one request, hear its answer later, on whatever
// thread the client runs its transfers on. The curl client is the real one; tests may script
// answers through the same interface.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class HttpMethod : std::uint8_t { Get, Put };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // may carry the write token: never log it
    std::string body;
    std::size_t maxResponseBytes = 0;  // a longer answer is a failed transfer
};

struct HttpResponse {
    int status = 0;  // the server's status; 0 when no answer came
    std::string body;
    std::string error;  // why no whole answer came (refused, timed out, too large, cut short)
    bool answered() const { return error.empty(); }
};

class HttpClient {
  public:
    using Completion = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;
    // `done` runs exactly once, never inside send() itself.
    virtual void send(HttpRequest request, Completion done) = 0;
};

}  // namespace game
