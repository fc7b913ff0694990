#include "frontend/launch_options.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(LaunchOptions, ReadsEveryFlag) {
    auto parsed =
        parseLaunchOptions({"--load", "c.txt", "--simulate", "--seconds", "2.5", "--screenshot",
                            "out/s.png", "--size", "800x600", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(parsed));
    const auto& o = std::get<LaunchOptions>(parsed);
    EXPECT_EQ(o.loadFile, std::filesystem::path("c.txt"));
    EXPECT_TRUE(o.simulate);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.screenshot, std::filesystem::path("out/s.png"));
    EXPECT_EQ(o.size, (WindowSize{800, 600}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
}

TEST(LaunchOptions, NoFlagsMeansAnInteractiveDefaultWindow) {
    const auto parsed = parseLaunchOptions({});
    const auto& o = std::get<LaunchOptions>(parsed);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.simulate);
    EXPECT_EQ(o.size, (WindowSize{1280, 720}));
}

TEST(LaunchOptions, RefusesBadInputWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},     {"--seconds", "soon"}, {"--seconds", "-1"},    {"--seconds", "nan"},
        {"--size", "800"}, {"--size", "0x600"},   {"--size", "800x600x"}, {"--size", "99999x10"},
        {"--load", ""},    {"--frobnicate"},
    };
    for (const auto& args : bad) {
        auto parsed = parseLaunchOptions(args);
        ASSERT_TRUE(std::holds_alternative<LaunchError>(parsed))
            << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(std::get<LaunchError>(parsed).message.empty());
    }
}

}  // namespace
}  // namespace frontend
