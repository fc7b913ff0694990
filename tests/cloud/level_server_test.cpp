/*
 * Talks to the level server over loopback and checks path parsing, the token rule, the limits on
 * size and nesting, and what reaches the disk. Most requests go one at a time through a blocking
 * helper, while the last test lets eight clients overlap. Writes are judged by the answer and by
 * cloud.json, the file the fixture opened as the server's tree.
 */
#include <future>

#include "cloud_fixture.h"

namespace {

using namespace std::chrono_literals;

struct Answer {
    int status;
    std::string body;
};

// Sends one request through the game's own client and waits for the answer.
Answer request(game::HttpMethod method, const std::string& url, std::string body = {}) {
    game::CurlHttpClient http;
    std::promise<game::HttpResponse> answered;
    // The answer arrives through a callback; the promise turns that into a plain blocking call for
    // the tests.
    http.send({method, url, std::move(body), 32 << 20},
              [&](game::HttpResponse r) { answered.set_value(std::move(r)); });
    const game::HttpResponse response = answered.get_future().get();
    // This catches transport failures only. A reply such as 401 or 413 still counts as answered,
    // and its status is left for the test to judge.
    EXPECT_TRUE(response.answered()) << response.error;
    return {response.status, response.body};
}

using LevelServerTest = CloudSyncTest;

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
    // A path the tree does not hold reads as JSON null, not as an error.
    EXPECT_EQ(request(game::HttpMethod::Get, serverUrl + "/nothing/here.json").body, "null");

    // The address ends in "auth=", so the first write sends an empty token and the later ones
    // append theirs.
    const std::string write = serverUrl + "/levels/0000.json?auth=";
    EXPECT_EQ(request(game::HttpMethod::Put, write, "{\"levelNo\":1}").status, 401);
    EXPECT_EQ(request(game::HttpMethod::Put, write + "wrong", "{\"levelNo\":1}").status, 401);
    // With the right token the status changes from 401 to 400, which shows that the token was
    // accepted and the cut-off body was refused.
    EXPECT_EQ(request(game::HttpMethod::Put, write + "author-token", "{\"levelNo\":").status, 400);
    // Forty nested lists are well-formed JSON, so this refusal is about depth and not about
    // syntax.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    EXPECT_EQ(request(game::HttpMethod::Put, write + "author-token", deep).status, 400);
    const Answer stored = request(game::HttpMethod::Put, write + "author-token", "{\"levelNo\":1}");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "{\"levelNo\":1}");

    // The file holds the whole tree, so a restarted server serves the same.
    const auto onDisk = nlohmann::json::parse(std::ifstream(root / "cloud.json"));
    // The refused writes left no trace: beside the original configuration there is just the one
    // accepted level.
    EXPECT_EQ(onDisk, nlohmann::json::parse(
                          R"({"config":{"levelVersion":3},"levels":{"0000":{"levelNo":1}}})"));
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

// Several authors' tools and players at once: every write lands, and the file is valid JSON
// holding all of them after the run.
TEST_F(LevelServerTest, ConcurrentReadsAndWritesLeaveTheFileValid) {
    startServer(nlohmann::json::object());
    constexpr int kClients = 8;
    constexpr int kWritesEach = 20;
    // The databases refer to their clients by reference. Holding the clients by pointer keeps
    // those references good while the vector grows, and declaring the clients first makes the
    // databases go before them.
    std::vector<std::unique_ptr<game::CurlHttpClient>> clients;
    std::vector<std::unique_ptr<game::CloudDatabase>> databases;
    std::vector<std::future<std::string>> answers;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<game::CurlHttpClient>(game::CurlTimeouts{5s, 5s}));
        databases.push_back(
            std::make_unique<game::CloudDatabase>(*clients.back(), serverUrl, "author-token"));
    }
    // Nothing is awaited inside these loops, so the 160 writes and 160 reads can overlap on the
    // server.
    for (int i = 0; i < kWritesEach; ++i) {
        for (int c = 0; c < kClients; ++c) {
            // Shared with the callback, which may run long after this iteration has ended.
            auto written = std::make_shared<std::promise<std::string>>();
            answers.push_back(written->get_future());
            // Each client has its own block of a hundred numbers: client 7's last write goes to
            // 719. Fewer than a hundred writes per client means no key is used twice, which the
            // final count relies on.
            const std::string path =
                "levels/" + game::levelKey(static_cast<std::size_t>(c * 100 + i));
            databases[c]->write(path, "{\"levelNo\":" + std::to_string(c * 100 + i + 1) + "}",
                                [written](const std::string& error) { written->set_value(error); });
            auto read = std::make_shared<std::promise<std::string>>();
            answers.push_back(read->get_future());
            databases[c]->readOnce(
                "levels", game::ReadOrder::ByKey, game::kMaxLevelsBytes,
                [read](game::DatabaseRead r) {
                    // An absent value passes, since a read may come before the first write. Text
                    // that is present must be complete JSON, so a half-written tree would be
                    // caught here.
                    read->set_value(r.error.empty() && r.json && !nlohmann::json::accept(*r.json)
                                        ? "a read that is not JSON"
                                        : r.error);
                });
        }
    }
    for (auto& answer : answers) {
        // The time limit turns a lost answer into a failed test instead of a hang.
        ASSERT_EQ(answer.wait_for(30s), std::future_status::ready);
        EXPECT_EQ(answer.get(), "");
    }
    const auto onDisk = nlohmann::json::parse(std::ifstream(root / "cloud.json"));
    EXPECT_EQ(onDisk["levels"].size(), static_cast<std::size_t>(kClients * kWritesEach));
}

}  // namespace
