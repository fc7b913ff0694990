// voltwork-level-server: serves a level set from a JSON file the way the game's cloud database
// does, so an author can try levels before publishing them, and tests have a server to talk to.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/app_log.h"
#include "engine/version.h"
#include "game/cloud/cloud_access.h"
#include "tools/level_server/level_server.h"
#include "tools/level_server/tree_store.h"

namespace {

constexpr const char* kUsage =
    "usage: voltwork-level-server --port P (--database DB | --data FILE) [--token-file F]\n"
    "                             [--bind HOST] [--cors-read ORIGINS] [--cors-write ORIGINS]\n"
    "                             [--share-rate N/SECONDS] [--trusted-proxy ADDRESSES]\n"
    "       voltwork-level-server --help | --version\n"
    "  --port P        port to listen on (0 picks a free one)\n"
    "  --database DB   where the tree is kept: a SQLite file, or a postgresql:// address\n"
    "  --data FILE     the JSON file earlier versions kept the tree in; a new database takes its\n"
    "                  tree at first start. Without --database the tree is kept in FILE's name\n"
    "                  with .sqlite3 in place of its extension\n"
    "  --token-file F  file whose first line is the token writes must carry; without it the\n"
    "                  server is read-only\n"
    "  --bind HOST     address to listen on (default 127.0.0.1)\n"
    "  --cors-read O   origins whose pages may read, comma-separated (default *: any)\n"
    "  --cors-write O  origins whose pages may write, with the token (default: none)\n"
    "  --share-rate R  levels one client address may share, per window of seconds (default\n"
    "                  20/60); sharing needs no token\n"
    "  --trusted-proxy A  proxies in front of the server, comma-separated addresses (such as\n"
    "                  127.0.0.1 for nginx on this machine): only from these is the client\n"
    "                  taken from X-Forwarded-For. By default the header is ignored\n"
    "Every request is logged on standard output, one line each, without its token.\n";

// Splits at the first slash, so "20/60" gives 20 writes in 60 seconds. On false, sharing is left
// as it was, because both fields are set only after every check has passed.
bool readShareRate(std::string_view text, level_server::SharingPolicy& sharing) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return false;
    int writes = 0;
    long long seconds = 0;
    const std::string_view count = text.substr(0, slash);
    const std::string_view window = text.substr(slash + 1);
    const auto [countEnd, countError] = std::from_chars(count.begin(), count.end(), writes);
    const auto [windowEnd, windowError] = std::from_chars(window.begin(), window.end(), seconds);
    // from_chars stops at the first character that is no digit, so each end must be the end of its
    // part: "20/60s" and "20/" both fail. Numbers too large for their type come back as an error.
    // The window may last at most 31,536,000 seconds, which is 365 days.
    if (countError != std::errc{} || countEnd != count.end() || windowError != std::errc{} ||
        windowEnd != window.end() || writes < 1 || seconds < 1 || seconds > 86'400LL * 365)
        return false;
    sharing.writesPerWindow = writes;
    sharing.window = std::chrono::seconds{seconds};
    return true;
}

// Answers the exit status for main to return, so callers write "return refuse(...)"; the message
// and the usage go to standard error.
int refuse(const std::string& message) {
    std::fprintf(stderr, "voltwork-level-server: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    std::string data;
    std::string database;
    std::string tokenFile;
    // Stays negative until --port is read, which tells a missing option from the valid port 0.
    int port = -1;
    level_server::CorsPolicy cors;
    level_server::SharingPolicy sharing;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (flag == "--version") {
            std::printf("voltwork-level-server %.*s\n", static_cast<int>(engine::kVersion.size()),
                        engine::kVersion.data());
            return 0;
        }
        // The flags above take no value and have already returned; from here on each flag needs
        // one. A last argument without a value is therefore reported as such even if the flag is
        // unknown.
        if (i + 1 >= argc) return refuse("missing value after " + std::string(flag));
        // Steps over the value, so the loop's own ++i lands on the next flag. The value is taken
        // as it is, even if it starts with "--".
        const std::string_view value = argv[++i];
        if (flag == "--port") {
            const auto [end, error] = std::from_chars(value.begin(), value.end(), port);
            if (error != std::errc{} || end != value.end() || port < 0 || port > 65535)
                return refuse("--port needs a number from 0 to 65535");
        } else if (flag == "--data") {
            data = value;
        } else if (flag == "--database") {
            database = value;
        } else if (flag == "--token-file") {
            tokenFile = value;
        } else if (flag == "--bind") {
            host = value;
        } else if (flag == "--cors-read") {
            cors.readOrigins = level_server::originList(std::string(value));
        } else if (flag == "--cors-write") {
            cors.writeOrigins = level_server::originList(std::string(value));
        } else if (flag == "--share-rate") {
            if (!readShareRate(value, sharing))
                return refuse("--share-rate needs N/SECONDS, both whole numbers from 1");
        } else if (flag == "--trusted-proxy") {
            sharing.trustedProxies = level_server::originList(std::string(value));
        } else {
            return refuse("unknown option " + std::string(flag));
        }
    }
    if (port < 0) return refuse("--port is required");
    if (data.empty() && database.empty()) return refuse("--database or --data is required");
    // "sets/levels.json" becomes "sets/levels.sqlite3"; a name without an extension just gains
    // one. An explicit --database wins, and --data then only names the file to import.
    if (database.empty())
        database = std::filesystem::path(data).replace_extension(".sqlite3").string();

    // Stays empty without --token-file, which leaves the server read-only.
    std::string token;
    if (!tokenFile.empty()) {
        game::TokenRead read = game::readTokenFile(tokenFile);
        if (!read.error.empty()) return refuse(read.error);
        token = std::move(read.token);
    }
    const std::optional<std::filesystem::path> importFrom =
        data.empty() ? std::nullopt : std::optional<std::filesystem::path>(data);
    // Opened before the port is bound, so a database that cannot be used ends the program before
    // any client can connect.
    level_server::StoreOpened opened = level_server::openStore(database, importFrom);
    if (!opened.store) return refuse(opened.error);

    // Interrupts are taken by one thread that stops the server, so no handler runs at an
    // arbitrary point of a request.
    sigset_t stopSignals;
    // Blocked before the server and the stopper exist, because a new thread inherits the mask of
    // the one that starts it. A thread with these signals unblocked could take one by its default
    // action and end the process. sigwait also needs them blocked, and one that arrives early
    // stays pending until the stopper waits.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the server, which keeps a callback referring to it, so it is destroyed after
    // the server.
    std::mutex logMutex;
    const auto logLine = [&logMutex](const std::string& line) {
        const std::lock_guard lock(logMutex);
        std::fprintf(stdout, "%s\n", line.c_str());
        // Flushed at each line, since standard output is buffered in blocks when it goes to a pipe
        // or a file.
        std::fflush(stdout);
    };
    // The token is passed as a copy because the start message below still asks whether it is
    // empty.
    level_server::LevelServer server(*opened.store, token, logLine);
    server.allowCrossOrigin(std::move(cors));
    server.shareLevels(std::move(sharing));
    // A shared level is proven by playing it as the game does; the game's own log lines of
    // that play are of no use to whoever runs the server.
    engine::AppLog::setEnabled(false);
    // Bound before the stopper starts, so the failure below can return with no thread left to
    // join.
    const int bound = server.bind(host, port);
    if (bound < 0) return refuse("cannot listen on " + host + ":" + std::to_string(port));
    // The address never carries a password: a postgresql:// one is named by its kind only.
    const std::string shownDatabase =
        database.find("://") == std::string::npos ? database : std::string("PostgreSQL");
    // Prints the bound port, not the requested one, as with --port 0 this line is where the chosen
    // port can be learned.
    std::printf("voltwork-level-server: serving %s on http://%s:%d (%s)\n", shownDatabase.c_str(),
                host.c_str(), bound, token.empty() ? "read-only" : "writes need the token");
    if (!opened.note.empty()) std::printf("voltwork-level-server: %s\n", opened.note.c_str());
    std::fflush(stdout);

    // Holds references to stopSignals and server, so it must be joined before main leaves their
    // scope.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    // Blocks the main thread until the server is stopped or fails to listen.
    server.run();
    // run() also ends if listening fails; the stopper must not wait for a signal then.
    // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread): the stopper waits for this signal
    pthread_kill(stopper.native_handle(), SIGTERM);
    // If a real signal ended run(), the stopper may already have finished; its handle stays valid
    // until this join. Leaving main with the thread unjoined would end the program through
    // std::terminate.
    stopper.join();
    return 0;
}
