// Answers to pages of other origins: any page reads, only the named ones write, and a request
// that names no origin gets no cross-origin headers at all.
#include "tools/level_server/cors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "cloud_fixture.h"

namespace level_server {
namespace {

using ::testing::Contains;
using ::testing::Not;
using ::testing::Pair;

TEST(Cors, ReadsFromAnyOriginWritesFromNamedOnes) {
    const CorsPolicy byDefault;
    const CorsPolicy named{{"https://a.example"}, {"https://a.example"}};
    struct Case {
        const CorsPolicy& policy;
        const char* origin;
        const char* method;
        const char* requested;
        bool allowed;
    };
    const Case cases[] = {
        {byDefault, "https://b.example", "GET", "", true},
        {byDefault, "https://b.example", "OPTIONS", "GET", true},
        {byDefault, "https://b.example", "PUT", "", false},
        {byDefault, "https://b.example", "OPTIONS", "PUT", false},
        {named, "https://a.example", "OPTIONS", "PUT", true},
        {named, "https://a.example", "PUT", "", true},
        {named, "https://b.example", "GET", "", false},
        {named, "https://b.example", "PUT", "", false},
    };
    for (const Case& c : cases) {
        const auto headers = corsHeaders(c.policy, c.origin, c.method, c.requested);
        const auto allow = Pair("Access-Control-Allow-Origin", c.origin);
        if (c.allowed) {
            EXPECT_THAT(headers, Contains(allow))
                << c.origin << ' ' << c.method << ' ' << c.requested;
        } else {
            EXPECT_THAT(headers, Not(Contains(allow)))
                << c.origin << ' ' << c.method << ' ' << c.requested;
        }
        EXPECT_THAT(headers, Contains(Pair("Vary", "Origin")));
    }
    EXPECT_TRUE(corsHeaders(byDefault, "", "GET", "").empty());
    EXPECT_THAT(corsHeaders(named, "https://a.example", "OPTIONS", "PUT"),
                Contains(Pair("Access-Control-Allow-Methods", "GET, PUT")));
    EXPECT_THAT(originList("https://a.example,,http://b.example:8000"),
                ::testing::ElementsAre("https://a.example", "http://b.example:8000"));
}

using CorsServer = CloudSyncTest;

TEST_F(CorsServer, TheServerAnswersPreflightsAndMarksItsAnswers) {
    startServer({{"levels", nlohmann::json::object()}});
    httplib::Client client("127.0.0.1", std::stoi(serverUrl.substr(serverUrl.rfind(':') + 1)));
    const auto read = client.Get("/levels.json", {{"Origin", "http://page.example"}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), "http://page.example");
    const auto preflight = client.Options(
        "/levels.json",
        {{"Origin", "http://page.example"}, {"Access-Control-Request-Method", "PUT"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

}  // namespace
}  // namespace level_server
