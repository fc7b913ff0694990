#pragma once
// The cloud realtime JSON database as the game speaks to it: a JSON tree behind REST paths.
//   read:  GET   <base>/<path>.json            (orderBy="$key" for ordered reads)
//   write: PUT   <base>/<path>.json?auth=<token> with the raw JSON as body
// The base address and the token are deployment settings; the token never leaves this object
// except inside a write's address.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/cloud/http_client.h"

namespace game {

struct DatabaseRead {
    std::string error;                // empty when the read succeeded
    std::optional<std::string> json;  // the value's raw JSON; none when the path holds null
    bool failed() const { return !error.empty(); }
};

enum class ReadOrder : std::uint8_t { AsStored, ByKey };

class CloudDatabase {
  public:
    using ReadDone = std::function<void(DatabaseRead)>;
    using WriteDone = std::function<void(std::string error)>;  // empty error: written

    CloudDatabase(HttpClient& http, std::string baseUrl, std::string token = {});

    void readOnce(std::string_view path, ReadOrder order, std::size_t maxBytes, ReadDone done);
    void write(std::string_view path, std::string json, WriteDone done);
    // A request without the token, for what anyone may ask of the server (a level shared by a
    // short code); `done` gets the answer whatever its status.
    void ask(HttpMethod method, std::string_view path, std::string body, std::size_t maxBytes,
             HttpClient::Completion done);

    bool canWrite() const { return !token_.empty(); }
    // The only part of the address a log line may show.
    std::string host() const;

  private:
    std::string address(std::string_view path) const;

    HttpClient& http_;
    std::string baseUrl_;
    std::string token_;
};

// "%"-escapes everything but the characters that need no escaping in a query value.
std::string percentEncode(std::string_view text);

}  // namespace game
