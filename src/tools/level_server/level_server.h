#pragma once
// The level server: the database's REST convention over a LevelTree, for authors trying a
// level set and for tests. Reads are public; writes need the token (none set: no writes).
#include <atomic>
#include <memory>
#include <string>

#include "tools/level_server/cors.h"
#include "tools/level_server/level_tree.h"

namespace httplib {
class Server;
}

namespace level_server {

// Larger than the biggest level set the game accepts, so what the game reads can be published.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{17} << 20;

class LevelServer {
  public:
    LevelServer(LevelTree& tree, std::string token);
    ~LevelServer();
    LevelServer(const LevelServer&) = delete;
    LevelServer& operator=(const LevelServer&) = delete;

    // Which other origins' pages may read and write; before run().
    void allowCrossOrigin(CorsPolicy policy);
    // Port 0 takes any free port. Answers the bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); run it on a thread of its own. stop() may come from another thread
    // at any time after that thread was started, and returns once run() has ended.
    void run();
    void stop();

  private:
    std::unique_ptr<httplib::Server> http_;
    LevelTree& tree_;
    std::string token_;
    std::atomic<bool> finished_{false};
};

// Compares in time that depends on the lengths only, so the answer's timing tells nothing of
// how much of a guessed token was right.
bool sameToken(const std::string& given, const std::string& expected);

}  // namespace level_server
