#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <future>

#include "cloud_fixture.h"

namespace {

using namespace std::chrono_literals;

struct Answer {
    int status;
    std::string body;
};

// Sends one request through the game's own client and waits for the answer. The game's own
// 10 s limit is for players; here a 15 MB write on a loaded machine under the sanitizers may
// take longer, and what is tested is the server's answer, not the client's patience.
Answer request(game::HttpMethod method, const std::string& url, std::string body = {}) {
    game::CurlHttpClient http({.connect = 10s, .total = 2min});
    std::promise<game::HttpResponse> answered;
    http.send({method, url, std::move(body), 32 << 20},
              [&](game::HttpResponse r) { answered.set_value(std::move(r)); });
    const game::HttpResponse response = answered.get_future().get();
    EXPECT_TRUE(response.answered()) << response.error;
    return {response.status, response.body};
}

using LevelServerTest = CloudSyncTest;
using Clock = std::chrono::steady_clock;

// A client that writes whatever bytes a test wants, as a hostile one would.
class RawClient {
  public:
    explicit RawClient(const std::string& url) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port =
            htons(static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // False once the server has closed its side.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // What arrives until the server closes the connection or `wait` passes; with `firstOnly`,
    // only what the first arrival brings.
    std::string receive(std::chrono::milliseconds wait = std::chrono::milliseconds(5000),
                        bool firstOnly = false) {
        std::string got;
        const auto end = Clock::now() + wait;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return got;
            char buffer[65536];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByServer_ = true;
                return got;
            }
            got.append(buffer, static_cast<std::size_t>(n));
            if (firstOnly) return got;
        }
    }
    bool closedByServer() const { return closedByServer_; }

  private:
    int fd_;
    bool connected_ = false;
    bool closedByServer_ = false;
};

int statusOf(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string putHead(const std::string& path, const std::string& headers) {
    return "PUT " + path + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n";
}

TEST_F(LevelServerTest, PathsAreKeysOfTheTreeAndNothingElse) {
    using level_server::treePathOf;
    // The leading slash and the ".json" ending are dropped and the rest is split into keys. With
    // nothing left between them, as in "/.json", the path is empty and means the root.
    EXPECT_EQ(treePathOf("/levels/0003.json"), (level_server::TreePath{"levels", "0003"}));
    EXPECT_EQ(treePathOf("/.json"), level_server::TreePath{});
    // These lack the ending or the leading slash, contain an empty key, or have a dot, a space or
    // a percent sign inside a key.
    for (const char* refused :
         {"/levels", "/../data.json", "/levels/../config.json", "/levels//0001.json", "/a.b.json",
          "levels.json", "/lev els.json", "/levels/%2e%2e.json"}) {
        EXPECT_FALSE(treePathOf(refused)) << refused;
    }
}

TEST_F(LevelServerTest, ReadsArePublicAndWritesNeedTheToken) {
    startServer({{"config", {{"levelVersion", 3}}}});
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/config/levelVersion.json").body, "3");
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/nothing/here.json").body, "null");

    const std::string write = serverUrl + "/levels/0000.json?auth=";
    EXPECT_EQ(request(game::HttpMethod::Put, write, "{\"levelNo\":1}").status, 401);
    EXPECT_EQ(request(game::HttpMethod::Put, write + "wrong", "{\"levelNo\":1}").status, 401);
    EXPECT_EQ(request(game::HttpMethod::Put, write + "author-token", "{\"levelNo\":").status, 400);
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    EXPECT_EQ(request(game::HttpMethod::Put, write + "author-token", deep).status, 400);
    const Answer stored = request(game::HttpMethod::Put, write + "author-token", "{\"levelNo\":1}");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "{\"levelNo\":1}");

    // The database holds the whole tree, so a restarted server serves the same.
    restartServer();
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/.json").body,
              R"({"config":{"levelVersion":3},"levels":{"0000":{"levelNo":1}}})");
}

TEST_F(LevelServerTest, ARequestLargerThanTheLimitIsRefusedAndChangesNothing) {
    startServer({{"config", {{"levelVersion", 3}}}});
    // The two quotes bring the body to the limit plus two bytes. It is a valid JSON string, so its
    // size is the one reason to refuse it.
    const std::string huge = "\"" + std::string(level_server::kMaxRequestBytes, 'x') + "\"";
    EXPECT_EQ(
        request(game::HttpMethod::Put, serverUrl + "/big.json?auth=author-token", huge).status,
        413);
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/big.json").body, "null");
}

// Several authors' tools and players at once: every write lands, and the tree holds all of them
// after the run.
TEST_F(LevelServerTest, ConcurrentReadsAndWritesAllLandInTheTree) {
    startServer(nlohmann::json::object());
    constexpr int kClients = 8;
    constexpr int kWritesEach = 20;
    std::vector<std::unique_ptr<game::CurlHttpClient>> clients;
    std::vector<std::unique_ptr<game::CloudDatabase>> databases;
    std::vector<std::future<std::string>> answers;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<game::CurlHttpClient>(game::CurlTimeouts{5s, 5s}));
        databases.push_back(
            std::make_unique<game::CloudDatabase>(*clients.back(), serverUrl, "author-token"));
    }
    for (int i = 0; i < kWritesEach; ++i) {
        for (int c = 0; c < kClients; ++c) {
            auto written = std::make_shared<std::promise<std::string>>();
            answers.push_back(written->get_future());
            const std::string path =
                "levels/" + game::levelKey(static_cast<std::size_t>(c * 100 + i));
            databases[c]->write(path, "{\"levelNo\":" + std::to_string(c * 100 + i + 1) + "}",
                                [written](const std::string& error) { written->set_value(error); });
            auto read = std::make_shared<std::promise<std::string>>();
            answers.push_back(read->get_future());
            databases[c]->readOnce(
                "levels", game::ReadOrder::ByKey, game::kMaxLevelsBytes,
                [read](game::DatabaseRead r) {
                    read->set_value(r.error.empty() && r.json && !nlohmann::json::accept(*r.json)
                                        ? "a read that is not JSON"
                                        : r.error);
                });
        }
    }
    for (auto& answer : answers) {
        ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
        EXPECT_EQ(answer.get(), "");
    }
    const auto stored =
        nlohmann::json::parse(request(game::HttpMethod::Get, serverUrl + "/levels.json").body);
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(kClients * kWritesEach));
}

// The token comes in the Authorization header or in the game's ?auth=, never from a form body,
// and the content type changes no limit.
TEST_F(LevelServerTest, TheTokenComesFromTheHeaderOrTheAddressAndTheContentTypeChangesNothing) {
    startServer(nlohmann::json::object());
    const std::string big = "\"" + std::string(20000, 'x') + "\"";
    const struct {
        const char* name;
        std::string path;
        std::string headers;
        std::string body;
        int status;
    } cases[] = {
        {"the header, with a form's content type", "/a.json",
         "Authorization: Bearer author-token\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\n",
         big, 200},
        {"the address", "/b.json?auth=author-token", "", big, 200},
        {"a form body naming the token", "/c.json",
         "Content-Type: application/x-www-form-urlencoded\r\n", "auth=author-token", 401},
        {"a wrong header", "/d.json?auth=author-token", "Authorization: Bearer wrong\r\n", big,
         401},
        {"a header without its scheme", "/e.json", "Authorization: author-token\r\n", big, 401},
    };
    for (const auto& c : cases) {
        RawClient client(serverUrl);
        ASSERT_TRUE(client.connected());
        client.send(putHead(c.path, c.headers + "Content-Length: " + std::to_string(c.body.size()) +
                                        "\r\nConnection: close\r\n") +
                    c.body);
        EXPECT_EQ(statusOf(client.receive()), c.status) << c.name;
    }
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/a.json").body, big);
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/c.json").body, "null");
}

// A body is bounded before it is read, chunked or not, and a request without the token is
// answered from its head alone: a chunked flood is cut off at once.
TEST_F(LevelServerTest, BodiesAreRefusedBeforeTheyAreReadChunkedOrNot) {
    startServer(nlohmann::json::object());
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'x') + "\r\n";
    // Sends chunks until the server answers or closes, reading its answer as soon as it comes.
    const auto flood = [&](const std::string& head) {
        RawClient client(serverUrl);
        client.send(head + "10\r\n\"" + std::string(15, 'x') + "\r\n");
        std::size_t sent = 0;
        std::string answer;
        while (sent < (std::size_t{64} << 20) && answer.empty() && client.send(chunk)) {
            sent += chunk.size();
            answer += client.receive(std::chrono::milliseconds(0));
        }
        answer += client.receive(std::chrono::milliseconds(2000));
        return std::pair{statusOf(answer), sent};
    };
    const auto [noToken, sentWithoutToken] =
        flood(putHead("/flood.json", "Transfer-Encoding: chunked\r\n"));
    EXPECT_EQ(noToken, 401);
    EXPECT_LT(sentWithoutToken, std::size_t{16} << 20) << "the server read the flood";

    const auto [tooLarge, sentWithToken] = flood(putHead(
        "/flood.json", "Authorization: Bearer author-token\r\nTransfer-Encoding: chunked\r\n"));
    EXPECT_EQ(tooLarge, 413);
    EXPECT_LT(sentWithToken, level_server::kMaxRequestBytes + (std::size_t{16} << 20));

    RawClient declared(serverUrl);
    declared.send(putHead("/flood.json", "Authorization: Bearer author-token\r\nContent-Length: " +
                                             std::to_string(level_server::kMaxRequestBytes + 1) +
                                             "\r\n"));
    EXPECT_EQ(statusOf(declared.receive()), 413);
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/flood.json").body, "null");
}

// The server refuses now whatever would leave a tree it, or the game, could not read back:
// nesting past the readers' depth, whether by the path or by the body, and a tree larger than
// its budget. What it took is all there after a restart.
TEST_F(LevelServerTest, WritesTheNextStartCouldNotReadAreRefusedNow) {
    startServer(nlohmann::json::object());
    const auto put = [&](const std::string& path, const std::string& body) {
        return request(game::HttpMethod::Put, serverUrl + path + ".json?auth=author-token", body)
            .status;
    };
    std::string deepPath, deepestPath;
    for (int i = 0; i < 40; ++i) deepPath += "/k";
    for (int i = 0; i < 32; ++i) deepestPath += "/k";
    const std::string nested32 = std::string(32, '[') + std::string(32, ']');
    EXPECT_EQ(put("/key", nested32), 400);
    EXPECT_EQ(put("/", nested32), 200);
    EXPECT_EQ(put(deepPath, "1"), 400);
    EXPECT_EQ(put(deepestPath, "1"), 200);
    EXPECT_EQ(put(deepestPath, "{}"), 400);

    const std::string fifteenMb = "\"" + std::string(std::size_t{15} << 20, 'x') + "\"";
    for (const char* key : {"/a", "/b", "/c", "/d"}) EXPECT_EQ(put(key, fifteenMb), 200) << key;
    EXPECT_EQ(put("/e", fifteenMb), 413);
    EXPECT_EQ(put("/a", fifteenMb), 200) << "a value replaced frees its room";
    restartServer();
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/d.json").body.size(), fifteenMb.size());
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/e.json").body, "null");
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + deepestPath + ".json").body, "1");
}

TEST_F(LevelServerTest, EveryAcceptedWriteIsThereAfterARestart) {
    startServer({{"config", {{"levelVersion", 3}}}});
    nlohmann::json expected = {{"config", {{"levelVersion", 3}}}};
    const auto put = [&](const std::string& path, const std::string& body) {
        return request(game::HttpMethod::Put, serverUrl + path + ".json?auth=author-token", body)
            .status;
    };
    for (int i = 0; i < 12; ++i) {
        const std::string key = game::levelKey(static_cast<std::size_t>(i));
        switch (i % 4) {
            case 0:
            case 1:
                ASSERT_EQ(put("/levels/" + key, "{\"levelNo\":" + std::to_string(i + 1) + "}"),
                          200);
                expected["levels"][key] = {{"levelNo", i + 1}};
                break;
            case 2:  // a whole subtree replaced
                ASSERT_EQ(put("/config", "{\"levelVersion\":" + std::to_string(i) + "}"), 200);
                expected["config"] = {{"levelVersion", i}};
                break;
            case 3:  // a key removed
                ASSERT_EQ(put("/levels/" + game::levelKey(static_cast<std::size_t>(i - 3)), "null"),
                          200);
                expected["levels"].erase(game::levelKey(static_cast<std::size_t>(i - 3)));
                break;
        }
        restartServer();
        EXPECT_EQ(nlohmann::json::parse(request(game::HttpMethod::Get, serverUrl + "/.json").body),
                  expected)
            << "after write " << i;
    }
    // The tree in one file answered an emptied object as {} and a scalar's child as null.
    ASSERT_EQ(put("/only/child", "1"), 200);
    ASSERT_EQ(put("/only/child", "null"), 200);
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/only.json").body, "{}");
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/config/levelVersion/x.json").body,
              "null");
}

TEST_F(LevelServerTest, TheTreeOfEarlierVersionsIsImportedOnlyIntoANewDatabase) {
    startServer({{"config", {{"levelVersion", 3}}}});
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/config.json").body,
              "{\"levelVersion\":3}");
    EXPECT_EQ(request(game::HttpMethod::Put, serverUrl + "/.json?auth=author-token", "null").status,
              200);
    stopServer();
    cloudStore.reset();
    startServer({{"config", {{"levelVersion", 4}}}});  // the file changed; the database did not
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/.json").body, "null");
}

// Slow clients: heads that never end hold no worker and are closed at their deadline, a
// normal client is served meanwhile, and a stop does not wait for them.
TEST_F(LevelServerTest, SlowClientsNeitherStarveOthersNorHoldTheStop) {
    level_server::HttpLimits limits;
    limits.headDeadline = std::chrono::milliseconds(1500);
    limits.bodyDeadline = std::chrono::milliseconds(1500);
    limits.workers = 4;
    startServer({{"config", {{"levelVersion", 3}}}}, "author-token", limits);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawClient>(serverUrl));
        slow.back()->send("GET /config.json HTTP/1.1\r\nHo");
    }
    // Bodies that trickle (only token holders get that far) hold a worker each, but only until
    // their own deadline.
    for (int i = 0; i < 2; ++i) {
        slow.push_back(std::make_unique<RawClient>(serverUrl));
        slow.back()->send(
            putHead("/slow.json", "Authorization: Bearer author-token\r\nContent-Length: 100\r\n") +
            "\"x");
    }
    const auto asked = Clock::now();
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/config/levelVersion.json").body, "3");
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(1));

    for (auto& client : slow) {
        client->receive(std::chrono::milliseconds(3000));
        EXPECT_TRUE(client->closedByServer());
    }
    slow.clear();
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawClient>(serverUrl));
        slow.back()->send("GET /config.json HTTP/1.1\r\nHo");
    }
    const auto stopping = Clock::now();
    stopServer();
    EXPECT_LT(Clock::now() - stopping, std::chrono::seconds(2));
}

// Small answers on a reused connection leave at once, each one line in the request log, which
// never holds the token; the health endpoint answers while the database does.
TEST_F(LevelServerTest, AReusedConnectionIsAnsweredAtOnceAndEveryRequestLoggedWithoutTheToken) {
    startServer({{"config", {{"levelVersion", 3}}}});
    RawClient client(serverUrl);
    const auto started = Clock::now();
    for (int i = 0; i < 20; ++i) {
        client.send("GET /config/levelVersion.json HTTP/1.1\r\nHost: test\r\n\r\n");
        std::string answer;
        while (answer.find("\r\n\r\n3") == std::string::npos) {
            const std::string more = client.receive(std::chrono::milliseconds(1000), true);
            ASSERT_FALSE(more.empty()) << "answer " << i;
            answer += more;
        }
    }
    // One Nagle delay per answer would take 20 * 40 ms.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));

    EXPECT_EQ(request(game::HttpMethod::Put, serverUrl + "/a.json?auth=author-token", "1").status,
              200);
    EXPECT_EQ(request(game::HttpMethod::Put, serverUrl + "/a.json?auth=wrong", "1").status, 401);
    const Answer health = request(game::HttpMethod::Get, serverUrl + "/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "{\"status\":\"ok\"}");
    stopServer();
    ASSERT_EQ(requestLog.size(), 23u);
    EXPECT_EQ(requestLog[0].rfind("127.0.0.1 \"GET /config/levelVersion.json\" 200 1 ", 0), 0u)
        << requestLog[0];
    EXPECT_EQ(requestLog[20].rfind("127.0.0.1 \"PUT /a.json\" 200 ", 0), 0u) << requestLog[20];
    EXPECT_EQ(requestLog[21].rfind("127.0.0.1 \"PUT /a.json\" 401 ", 0), 0u) << requestLog[21];
    for (const std::string& line : requestLog) {
        EXPECT_EQ(line.find("author-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("wrong"), std::string::npos) << line;
    }
}

}  // namespace
