/*
 * Checks how resolve() turns the build profile flags into the switches the game reads, that the
 * log switch silences both log routes, and how the advert seed is chosen. Logging is shared state
 * that resolve() can turn off, so the code here turns it back on after resolving.
 */
#include "game/config/main_config.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/app_log.h"

namespace {

struct Switches {
    bool raw, editor, mobile, noLogs;
    friend bool operator==(const Switches&, const Switches&) = default;
};

// Takes the config by value, so resolve() works on a copy and the caller's object keeps its flags.
Switches resolved(game::MainConfig config) {
    config.resolve();
    engine::AppLog::setEnabled(true);
    return {config.readWriteFromRawdataFile, config.enableLevelEditorMode, config.enableMobileMode,
            config.disableLogs};
}

TEST(MainConfig, FirstProfileSetWinsAndNoProfileKeepsTheSceneValues) {
    game::MainConfig phoneAndDev;
    phoneAndDev.enableMobileReleaseBuild = true;
    phoneAndDev.enableDevMode = true;
    EXPECT_EQ(resolved(phoneAndDev), (Switches{false, false, true, true}));

    game::MainConfig phoneWithLogs;
    phoneWithLogs.enableMobileBuildWithLogs = true;
    phoneWithLogs.enableDevMode = true;
    EXPECT_EQ(resolved(phoneWithLogs), (Switches{false, false, true, false}));

    game::MainConfig dev;
    dev.enableDevMode = true;
    dev.disableLogs = true;
    EXPECT_EQ(resolved(dev), (Switches{true, true, false, false}));

    EXPECT_EQ(resolved(game::MainConfig{}), (Switches{true, false, false, false}));
}

TEST(MainConfig, DisableLogsSilencesEveryLogLine) {
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    game::MainConfig release;
    release.enableMobileReleaseBuild = true;
    release.resolve();
    APP_LOG("should not appear");
    // Debugg has a flag of its own; with it on, only the resolved setting can stop this line.
    game::Debugg::enableLogs = true;
    game::Debugg::Log("nor this");
    game::Debugg::enableLogs = false;
    engine::AppLog::setEnabled(true);
    EXPECT_TRUE(engine::AppLog::stopCapture().empty());
    engine::AppLog::setStderr(true);
}

// Every launch a player plays draws its own interstitial sequence; a scripted run replays the
// fixed one.
TEST(MainConfig, EachPlayedLaunchSeedsItsOwnAdvertDraws) {
    EXPECT_EQ(game::launchAdSeed(true), game::MainConfig::kFixedAdSeed);
    std::set<std::uint32_t> seeds;
    for (int launch = 0; launch < 8; ++launch) seeds.insert(game::launchAdSeed(false));
    // Two different seeds among eight are enough, so a chance repeat does not fail the test.
    EXPECT_GT(seeds.size(), 1u);
}

}  // namespace
