#pragma once
// The level server's short codes as the game uses them: a level shared is also kept on the
// server under a short code, and a short code typed is asked of it. The answers come on the
// HTTP client's thread; poll() runs their callbacks on the main thread, where they may touch
// the session. Sharing never waits for the server: without an answer the long code stands.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/cloud/cloud_database.h"

namespace game {

class ShortCodeClient {
  public:
    explicit ShortCodeClient(CloudDatabase* server) : server_(server) {}  // none: no short codes

    bool available() const { return server_ != nullptr; }

    // Keeps `code` on the server; `done` gets its short code, or an empty one when the server
    // could not be reached or did not keep it (the log says why).
    void keep(const std::string& code, std::function<void(const std::string& shortCode)> done);

    struct Fetched {
        std::string code;     // the level code kept under the short code
        std::string problem;  // else why not, for the player
    };
    // The level code kept under `shortCode` (as shortCodeOf gives it).
    void fetch(const std::string& shortCode, std::function<void(const Fetched&)> done);

    // The main thread, every frame.
    void poll();
    // Requests whose answers have not been delivered yet.
    bool waiting() const { return outstanding_ > 0; }

  private:
    struct Inbox {
        std::mutex mutex;
        std::vector<std::function<void()>> ready;
        void post(std::function<void()> delivery);
    };

    CloudDatabase* server_;
    // Shared with the completions, which may outlive this object by a moment at exit.
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    int outstanding_ = 0;
};

}  // namespace game
