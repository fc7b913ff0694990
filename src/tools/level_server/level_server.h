#pragma once
// The level server: the database's REST convention over a TreeStore, for authors and for
// players' games. Reads are public; writes need the token (none set: no writes).
//   GET  /<path>.json[?orderBy="$key"]   the value at the path, null where there is none
//   PUT  /<path>.json                    with "Authorization: Bearer <token>" (or ?auth=<token>,
//                                        the game's form); the body is the raw JSON to store
//   GET  /health                         200 while the database answers, else 503
//   OPTIONS                              a browser's preflight, answered by the CORS policy
//   PUT  /shared.json, GET /shared/<short>.json   levels players share, without a token (see
//                                        shared_levels.h); writes are limited per client
// The token is checked, and the body's declared size and the path's depth, before a byte of the
// body is read; the content type changes nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/level_server/client_limits.h"
#include "tools/level_server/cors.h"
#include "tools/level_server/http_server.h"
#include "tools/level_server/tree_store.h"

namespace level_server {

// Larger than the biggest level set the game accepts, so what the game reads can be published.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{17} << 20;

// How levels are shared through the server. By default 20 writes a minute per client address,
// the address being the socket's peer.
struct SharingPolicy {
    int writesPerWindow = 20;
    std::chrono::seconds window{60};
    // Peers (such as nginx on the same machine) whose X-Forwarded-For names the client.
    std::vector<std::string> trustedProxies;
    DrawShortCode draw;  // none: drawShortCode
    std::function<WriteWindows::Clock::time_point()> now = WriteWindows::Clock::now;
};

class LevelServer {
  public:
    // Request log lines go to `log`, one a request, never with the token.
    LevelServer(TreeStore& store, std::string token, HttpServer::RequestLog log = {},
                HttpLimits limits = {});

    // Which other origins' pages may read and write; before run(). By default any page reads
    // and none writes.
    void allowCrossOrigin(CorsPolicy policy) { cors_ = std::move(policy); }
    // Before run().
    void shareLevels(SharingPolicy policy);

    // Port 0 takes any free port. Answers the bound port, or -1.
    int bind(const std::string& host, int port) { return http_.bind(host, port); }
    // Serves until stop(); run it on a thread of its own. stop() may come from another thread
    // at any time after that thread was started, and returns once run() has ended.
    void run() { http_.run(); }
    void stop() { http_.stop(); }

  private:
    Admission admit(const HttpHead& head);
    Admission admitShared(const HttpHead& head);
    HttpAnswer handle(const HttpHead& head, const std::string& body);
    HttpAnswer handleShared(const HttpHead& head, const std::string& body);
    // The answer with the headers a page of the request's origin needs to read it.
    HttpAnswer forOrigin(const HttpHead& head, HttpAnswer answer) const;

    TreeStore& store_;
    std::string token_;
    CorsPolicy cors_;
    SharingPolicy sharing_;
    std::unique_ptr<WriteWindows> writeWindows_;
    HttpServer http_;
};

// Compares in time that depends on the lengths only, so the answer's timing tells nothing of
// how much of a guessed token was right.
bool sameToken(const std::string& given, const std::string& expected);

}  // namespace level_server
