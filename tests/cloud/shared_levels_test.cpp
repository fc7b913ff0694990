// Levels shared through the level server: kept under a short code only once proven as the game
// proves them, given back as they were shared, and writes limited per client address, the
// address taken from X-Forwarded-For only when a trusted proxy sent it.
#include <gmock/gmock.h>
#include <httplib.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "cloud_fixture.h"
#include "game/sharing/share_code.h"
#include "game/sharing/short_code.h"
#include "tools/level_server/client_limits.h"

namespace {

using Clock = level_server::WriteWindows::Clock;

std::string sharedCode() {
    std::ifstream file(VOLTWORK_SHARE_CODE_FILE);
    std::stringstream text;
    text << file.rdbuf();
    return game::cleanShareCode(text.str());
}

// The same level with other instructions: another code that proves as well.
std::string otherCode(const std::string& instructions) {
    game::SharedLevel shared = *game::readShareCode(sharedCode()).shared;
    shared.level.instructions = instructions;
    return game::writeShareCode(shared);
}

std::string body(const std::string& code) {
    return nlohmann::json{{"code", code}}.dump();
}

class SharedLevelServerTest : public CloudSyncTest {
  protected:
    httplib::Result put(const std::string& text, const httplib::Headers& headers = {}) {
        httplib::Client client(serverUrl);
        return client.Put("/shared.json", headers, text, "application/json");
    }
    httplib::Result get(const std::string& shortCode) {
        httplib::Client client(serverUrl);
        return client.Get("/shared/" + shortCode + ".json");
    }
    std::string codeAt(const std::string& shortCode) {
        const auto answer = get(shortCode);
        if (!answer || answer->status != 200) return {};
        return nlohmann::json::parse(answer->body)["code"].get<std::string>();
    }

    // Draws the given short codes, in order, and counts the draws.
    void drawing(std::deque<std::string> codes) {
        sharing.draw = [this, codes = std::move(codes)]() mutable {
            ++draws;
            std::string next = codes.front();
            if (codes.size() > 1) codes.pop_front();
            return next;
        };
    }
    int draws = 0;
    Clock::time_point now = Clock::now();
    void onTheTestsClock() {
        sharing.now = [this] { return now; };
    }
};

TEST_F(SharedLevelServerTest, ALevelIsFetchedByItsShortCodeExactlyAsItWasSharedAfterARestart) {
    startServer(nlohmann::json::object());
    const std::string code = sharedCode();
    // Spaces and line breaks, as a pasted code may carry them, are not part of the code.
    const auto stored = put(body(code.substr(0, 100) + "\n " + code.substr(100)));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200) << stored->body;
    const std::string shortCode = nlohmann::json::parse(stored->body)["shortCode"];
    EXPECT_EQ(game::shortCodeOf(shortCode), shortCode);
    EXPECT_EQ(codeAt(shortCode), code);
    // Sharing the same level again gives the same short code.
    EXPECT_EQ(nlohmann::json::parse(put(body(code))->body)["shortCode"], shortCode);

    restartServer();
    EXPECT_EQ(codeAt(shortCode), code);
    EXPECT_EQ(get("22222222")->status, 404);
    EXPECT_EQ(get(game::shortCodeOf(shortCode)->substr(0, 7))->status, 404);
    // Shared levels are not part of the tree that players' games sync.
    EXPECT_EQ(httplib::Client(serverUrl).Get("/.json")->body, "{}");
}

TEST_F(SharedLevelServerTest, ALevelTheGameWouldRefuseIsRefusedAndNothingIsKept) {
    drawing({"AAAAAAAA"});
    startServer(nlohmann::json::object());
    game::SharedLevel unsolved = *game::readShareCode(sharedCode()).shared;
    unsolved.solution = {};
    game::SharedLevel broken = unsolved;
    broken.level.levelNo = 0;
    struct Case {
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {body(sharedCode().substr(0, 60)),
         "That is not a level code, or a character is wrong or missing. Check it and try again."},
        {body("9" + sharedCode().substr(1)),
         "That level was shared from a newer version of Voltwork. Update the game to play it."},
        {body(game::writeShareCode(unsolved)),
         "the level cannot be shared: the reference solution does not pass (failing: L1)"},
        {body(game::writeShareCode(broken)), "That code holds a level this game cannot open: "},
        {"{\"code\":", "the body must be {\"code\": \"<a level code>\"}"},
        {"{\"level\":\"1abc\"}", "the body must be {\"code\": \"<a level code>\"}"},
        {"\"1abc\"", "the body must be {\"code\": \"<a level code>\"}"},
    };
    for (const Case& c : cases) {
        const auto answer = put(c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << c.body;
        EXPECT_THAT(nlohmann::json::parse(answer->body)["error"].get<std::string>(),
                    ::testing::StartsWith(c.error))
            << c.body;
    }
    const auto tooLong = put(body(std::string(game::kMaxShareCodeChars + 2048, 'A')));
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->status, 413);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(get("AAAAAAAA")->status, 404);
}

TEST_F(SharedLevelServerTest, AShortCodeTakenAlreadyIsDrawnAgain) {
    drawing({"AAAAAAAA", "AAAAAAAA", "BBBBBBBB"});
    startServer(nlohmann::json::object());
    const std::string first = otherCode("First level.");
    const std::string second = otherCode("Second level.");
    EXPECT_EQ(put(body(first))->body, R"({"shortCode":"AAAAAAAA"})");
    EXPECT_EQ(put(body(second))->body, R"({"shortCode":"BBBBBBBB"})");
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(codeAt("AAAAAAAA"), first);
    EXPECT_EQ(codeAt("BBBBBBBB"), second);

    // When every draw is taken the write is refused, and the level kept before is untouched.
    drawing({"AAAAAAAA"});
    restartServer();
    const auto refused = put(body(otherCode("Third level.")));
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(codeAt("AAAAAAAA"), first);
}

TEST_F(SharedLevelServerTest, WritesAreLimitedPerAddressInAWindowAndReadsAreNot) {
    sharing.writesPerWindow = 3;
    sharing.window = std::chrono::seconds{60};
    onTheTestsClock();
    startServer(nlohmann::json::object());
    // Refused levels count as well: every write costs the server a proof.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(put("{}")->status, 400);
    const auto stored = put(body(sharedCode()));
    ASSERT_EQ(stored->status, 200);
    const std::string shortCode = nlohmann::json::parse(stored->body)["shortCode"];

    now += std::chrono::seconds{20};
    const auto limited = put(body(sharedCode()));
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "40");
    EXPECT_EQ(nlohmann::json::parse(limited->body)["error"],
              "too many levels shared from this address: try again in 40 seconds");
    EXPECT_EQ(codeAt(shortCode), sharedCode());

    now += std::chrono::seconds{40};
    EXPECT_EQ(put(body(sharedCode()))->status, 200);
}

TEST_F(SharedLevelServerTest, ForwardedAddressesCountOnlyFromATrustedProxy) {
    sharing.writesPerWindow = 1;
    onTheTestsClock();
    // A client that names another address in the header is still counted as itself.
    startServer(nlohmann::json::object());
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "203.0.113.1"}})->status, 400);
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "203.0.113.2"}})->status, 429);

    // Behind a trusted proxy each forwarded client has a window of its own.
    sharing.trustedProxies = {"127.0.0.1"};
    restartServer();
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "203.0.113.1"}})->status, 400);
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "203.0.113.2"}})->status, 400);
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "203.0.113.2"}})->status, 429);
    // The proxy appends the address it saw; what the client wrote before it is not believed.
    EXPECT_EQ(put("{}", {{"X-Forwarded-For", "198.51.100.7, 203.0.113.1"}})->status, 429);
}

TEST(ClientAddress, IsThePeerUnlessATrustedProxyForwardedTheRequest) {
    struct Case {
        const char* peer;
        const char* forwarded;  // nullptr: no header
        std::vector<std::string> trusted;
        const char* client;
    };
    const std::vector<std::string> proxy{"10.0.0.2"};
    const std::vector<std::string> twoProxies{"10.0.0.2", "10.0.0.3"};
    const Case cases[] = {
        {"192.0.2.5", "203.0.113.1", {}, "192.0.2.5"},
        {"192.0.2.5", "203.0.113.1", proxy, "192.0.2.5"},
        {"10.0.0.2", nullptr, proxy, "10.0.0.2"},
        {"10.0.0.2", "203.0.113.1", proxy, "203.0.113.1"},
        {"10.0.0.2", " 198.51.100.7 ,203.0.113.1 ", proxy, "203.0.113.1"},
        {"10.0.0.2", "203.0.113.1, 10.0.0.3", twoProxies, "203.0.113.1"},
        {"10.0.0.2", "10.0.0.3", twoProxies, "10.0.0.3"},
        {"10.0.0.2", " , ", proxy, "10.0.0.2"},
        {"::1", "2001:db8::1", {"::1"}, "2001:db8::1"},
    };
    for (const Case& c : cases) {
        level_server::HttpHead head;
        head.peer = c.peer;
        if (c.forwarded) head.headers["x-forwarded-for"] = c.forwarded;
        EXPECT_EQ(level_server::clientAddress(head, c.trusted), c.client)
            << c.peer << " / " << (c.forwarded ? c.forwarded : "-");
    }
}

}  // namespace
