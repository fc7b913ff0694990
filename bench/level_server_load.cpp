// level_server_load: throughput of a running level server on loopback, as a timed command.
//
//   level_server_load [--tree-mb N] [--seconds S] [--clients C] -- SERVER ARGS...
//
// Starts SERVER ARGS... --port 0 --token-file <temp> (the server prints its address on its first
// line), fills the tree with about N MB of level records under "levels", then for S seconds each
// of C keep-alive clients reads one level at a time (GET), and then writes one level at a time
// (PUT); reads are also timed with a new connection for each. Prints one line per figure: requests
// per second and the server's peak resident memory. Every request goes to 127.0.0.1 only, and the
// run ends by itself.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    double treeMb = 1;
    double seconds = 3;
    int clients = 8;
    std::vector<std::string> server;
};

constexpr const char* kToken = "load-bench-token";

// About 1 KB: a level with a small prepared circuit and two criteria, as authors publish them.
std::string levelRecord(int number) {
    std::string circuit;
    while (circuit.size() < 700) circuit += "AddElement:3:R" + std::to_string(circuit.size()) + ";";
    return R"({"levelNo":)" + std::to_string(number) +
           R"(,"instructions":"Light the LED without burning it.","locked":true,)"
           R"("elementsFixedMode":false,"switchMode":false,"elementLevelDataList":[)"
           R"({"elementType":2,"elementId":"L1","useVoltageCutoff":true,"maxVoltage":2.2,)"
           R"("minVoltage":1.8,"useCurrentCutOff":false,"minCurrent":0,"maxCurrent":0,)"
           R"("checkForOnState":true}],"circuitEntry":{"fileName":")" +
           std::to_string(number) + R"(","commandKVs":")" + circuit + R"("}})";
}

// Levels are grouped by a thousand, so the tree is filled in PUTs of about 1 MB whatever its size.
constexpr int kLevelsPerGroup = 1000;

std::string groupKey(int group) {
    char text[16];
    std::snprintf(text, sizeof text, "g%03d", group);
    return text;
}

std::string levelPath(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "/k%06d", i);
    return "/levels/" + groupKey(i / kLevelsPerGroup) + text;
}

struct Server {
    pid_t pid = -1;
    int port = 0;
};

Server start(const Options& options, const std::filesystem::path& tokenFile) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    Server server;
    server.pid = fork();
    if (server.pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::vector<std::string> args = options.server;
        args.insert(args.end(), {"--port", "0", "--token-file", tokenFile.string()});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror("exec");
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    // The rest (a server's request log) is read and dropped, so the server never waits on it.
    std::thread([fd = out[0]] {
        char sink[65536];
        while (read(fd, sink, sizeof sink) > 0) {
        }
    }).detach();
    const auto at = line.find("http://127.0.0.1:");
    if (at == std::string::npos) {
        std::fprintf(stderr, "level_server_load: the server said: %s\n", line.c_str());
        std::exit(1);
    }
    server.port = std::atoi(line.c_str() + at + 17);
    return server;
}

long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

// Runs `request` on every client until the time is up; answers requests per second.
template <class Request>
double measure(const Options& options, int port, int levelCount, bool keepAlive, Request request) {
    std::atomic<long> done{0};
    std::atomic<long> failed{0};
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(keepAlive);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            std::mt19937 random(static_cast<unsigned>(c) + 1);
            std::uniform_int_distribution<int> pick(0, levelCount - 1);
            while (Clock::now() < end) {
                if (request(client, pick(random)))
                    done.fetch_add(1, std::memory_order_relaxed);
                else
                    failed.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    const auto started = Clock::now();
    for (std::thread& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    if (failed > 0) std::fprintf(stderr, "level_server_load: %ld requests failed\n", failed.load());
    return static_cast<double>(done) / elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--") break;
        if (i + 1 >= argc) return 2;
        if (flag == "--tree-mb")
            options.treeMb = std::atof(argv[++i]);
        else if (flag == "--seconds")
            options.seconds = std::atof(argv[++i]);
        else if (flag == "--clients")
            options.clients = std::atoi(argv[++i]);
        else
            return 2;
    }
    for (++i; i < argc; ++i) options.server.emplace_back(argv[i]);
    if (options.server.empty()) {
        std::fputs(
            "usage: level_server_load [--tree-mb N] [--seconds S] [--clients C] -- SERVER "
            "ARGS...\n",
            stderr);
        return 2;
    }

    const auto folder =
        std::filesystem::temp_directory_path() / ("level-server-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto tokenFile = folder / "token";
    std::ofstream(tokenFile) << kToken << "\n";
    const Server server = start(options, tokenFile);

    const int levelCount = std::max(1, static_cast<int>(options.treeMb * 1024 * 1024 / 1024));
    const std::string auth = std::string("?auth=") + kToken;
    std::size_t treeBytes = 0;
    for (int first = 0; first < levelCount; first += kLevelsPerGroup) {
        std::string group = "{";
        for (int n = first; n < std::min(levelCount, first + kLevelsPerGroup); ++n) {
            if (n > first) group += ',';
            group += "\"" + levelPath(n).substr(levelPath(n).rfind('/') + 1) +
                     "\":" + levelRecord(n + 1);
        }
        group += "}";
        treeBytes += group.size();
        httplib::Client client("127.0.0.1", server.port);
        client.set_read_timeout(120, 0);
        client.set_write_timeout(120, 0);
        const auto filled =
            client.Put("/levels/" + groupKey(first / kLevelsPerGroup) + ".json" + auth, group,
                       "application/json");
        if (!filled || filled->status != 200) {
            std::fprintf(stderr, "level_server_load: filling the tree failed (%d)\n",
                         filled ? filled->status : -1);
            kill(server.pid, SIGKILL);
            return 1;
        }
    }

    const auto get = [](httplib::Client& c, int n) {
        const auto r = c.Get(levelPath(n) + ".json");
        return r && r->status == 200;
    };
    const double gets = measure(options, server.port, levelCount, true, get);
    const double freshGets = measure(options, server.port, levelCount, false, get);
    const auto put = [&](httplib::Client& c, int n) {
        const auto r = c.Put(levelPath(n) + ".json" + auth, levelRecord(n + 1), "application/json");
        return r && r->status == 200;
    };
    const double puts = measure(options, server.port, levelCount, true, put);
    const double freshPuts = measure(options, server.port, levelCount, false, put);
    const long peakKb = peakResidentKb(server.pid);

    std::printf("tree %.0f KB (%d levels), %d clients, %.1f s each\n",
                static_cast<double>(treeBytes) / 1024, levelCount, options.clients,
                options.seconds);
    std::printf("GET one level, connection kept: %.0f requests/s\n", gets);
    std::printf("GET one level, a connection each: %.0f requests/s\n", freshGets);
    std::printf("PUT one level, connection kept: %.0f requests/s\n", puts);
    std::printf("PUT one level, a connection each: %.0f requests/s\n", freshPuts);
    std::printf("server peak resident memory: %.1f MB\n", static_cast<double>(peakKb) / 1024);
    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);
    std::filesystem::remove_all(folder);
    return 0;
}
