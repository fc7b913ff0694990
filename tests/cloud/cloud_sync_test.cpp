#include <chrono>

#include "canned_server.h"
#include "cloud_fixture.h"
#include "game/cloud/update_check.h"

namespace {

using game::Level;
using game::SaveDAO;
using namespace std::chrono_literals;

// requiredBuild is weighed against the launching build, 1.2 unless a test says otherwise: 1.0 lets
// the new levels in, 1.5 keeps them out and brings up the update button.
SaveDAO cloudConfig(int levelVersion, double requiredBuild) {
    SaveDAO configs;
    configs.enableBannerAds = true;
    configs.enableInterstitialAds = true;
    configs.interstitialAddProbability = 0.5f;
    configs.levelVersion = levelVersion;
    configs.maxSupportedVersionForLevelUpdates = requiredBuild;
    return configs;
}

// The player has played levels 1 and 2 of a four-level set 4.
std::vector<Level> playersLevels() {
    return {makeLevel(1, false), makeLevel(2, false), makeLevel(3, true), makeLevel(4, true)};
}

std::vector<Level> publishedLevels(int count) {
    std::vector<Level> levels;
    // Level 2 is locked here but open in playersLevels, so carrying over the player's lock states
    // makes a visible difference.
    for (int n = 1; n <= count; ++n) levels.push_back(makeLevel(n, n != 1));
    // The prefix tells a downloaded level from a local one with the same number.
    for (Level& level : levels) level.instructions = "new " + level.instructions;
    return levels;
}

std::vector<bool> lockStates(const SaveDAO& record) {
    std::vector<bool> locks;
    for (const Level& level : record.levels) locks.push_back(level.locked);
    return locks;
}

TEST_F(CloudSyncTest, NewerSupportedLevelSetReplacesTheLevelsKeepingWhatThePlayerOpened) {
    std::vector<Level> players = playersLevels();
    players[0].stars = 3;
    players[1].stars = 1;
    givenRecord(recordWith(players, 4));
    startServer(
        {{"config", configTree(cloudConfig(5, 1.0))}, {"levels", levelsTree(publishedLevels(6))}});
    launch(serverUrl);
    ASSERT_TRUE(runUntilSynced());

    const SaveDAO record = savedRecord();
    EXPECT_EQ(record.levelVersion, 5);
    ASSERT_EQ(record.levels.size(), 6u);
    EXPECT_EQ(record.levels[5].instructions, "new level 6");
    EXPECT_EQ(lockStates(record), (std::vector<bool>{false, false, true, true, true, true}));
    for (std::size_t i = 0; i < record.levels.size(); ++i)
        EXPECT_EQ(record.levels[i].stars, i == 0 ? 3 : i == 1 ? 1 : 0) << "level " << i + 1;
    EXPECT_TRUE(record.enableBannerAds);
    EXPECT_FLOAT_EQ(record.interstitialAddProbability, 0.5f);
    EXPECT_EQ(record.lastUpdatedDate, game::toDateForm(now));
    EXPECT_FALSE(handler->updateAvailableShown());
    // The list is built once the levels are in, not before.
    EXPECT_EQ(syncCompletions, 1);
}

TEST_F(CloudSyncTest, FirstLaunchAsksTheCloudAndAppliesItsConfiguration) {
    // Local and cloud level versions are both 5, so the levels have no reason to change and the
    // configuration is tested by itself.
    givenRecord(recordWith(playersLevels(), 5));
    startServer({{"config", configTree(cloudConfig(5, 1.0))}});
    launch(serverUrl);
    ASSERT_TRUE(runUntilSynced());
    const SaveDAO record = savedRecord();
    EXPECT_TRUE(record.enableInterstitialAds);
    EXPECT_EQ(record.lastUpdatedDate, game::toDateForm(now));
    EXPECT_EQ(record.levels, playersLevels());
    // The extra frames give a second completion the chance to show up.
    for (int i = 0; i < 30; ++i) scene->step();
    EXPECT_EQ(syncCompletions, 1);
}

TEST_F(CloudSyncTest,
       TheConfigurationIsAskedForOnlyAfterMoreThanElevenHoursOrWhenTheClockWentBack) {
    // The border lies between 11 h 59 min and 12 h, as if minutes were dropped before comparing
    // with eleven: 11 > 11 fails, 12 > 11 holds. The 26 h row would look like 2 h to a check that
    // lost whole days. With -3 h the stored date lies three hours ahead of now.
    const struct {
        std::chrono::minutes sinceLastApplied;
        bool asked;
    } cases[] = {
        {5h, false}, {11h + 59min, false}, {12h, true}, {13h, true},
        {26h, true}, {37h, true},          {-3h, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::okForUpdateCheck(game::toDateForm(now - c.sinceLastApplied), now), c.asked)
            << c.sinceLastApplied.count() << " minutes";
    }

    // A throttled launch completes without touching the record.
    const std::int64_t appliedBefore = game::toDateForm(now - 5h);
    givenRecord(recordWith(playersLevels(), 4, appliedBefore));
    CannedServer cloud(
        {{"/config.json", {httpAnswer(200, configTree(cloudConfig(5, 1.0)).dump())}}});
    launch(cloud.url());
    ASSERT_TRUE(runUntilSynced());
    // An unchanged record could also come from a failed read; the empty request list shows that
    // nothing was sent.
    EXPECT_TRUE(cloud.requests().empty());
    EXPECT_EQ(savedRecord().lastUpdatedDate, appliedBefore);
    EXPECT_EQ(syncCompletions, 1);
}

TEST_F(CloudSyncTest, ANewerRequiredBuildShowsTheUpdateButtonAndStillAppliesTheConfiguration) {
    givenRecord(recordWith(playersLevels(), 4));
    // The server does offer set 5 with six levels, but build 1.2 is below the required 1.5, so the
    // player's set 4 has to stay.
    startServer(
        {{"config", configTree(cloudConfig(5, 1.5))}, {"levels", levelsTree(publishedLevels(6))}});
    launch(serverUrl);
    ASSERT_TRUE(runUntilSynced());
    EXPECT_TRUE(handler->updateAvailableShown());
    const SaveDAO record = savedRecord();
    EXPECT_EQ(record.levels, playersLevels());
    EXPECT_EQ(record.levelVersion, 4);
    EXPECT_TRUE(record.enableBannerAds);
    // The date is stamped although the levels were held back, so the next launches are throttled
    // as after a full sync.
    EXPECT_EQ(record.lastUpdatedDate, game::toDateForm(now));

    handler->updateAvailableButton.click();
    EXPECT_FALSE(handler->updateAvailableShown());
}

TEST_F(CloudSyncTest, AnEmptyLevelListLeavesTheLevelsAndTheirVersion) {
    givenRecord(recordWith(playersLevels(), 4));
    // The tree has no "levels" entry, and the level server answers null for a missing path.
    // Keeping version 4 means that set 5 still counts as newer on a later check.
    startServer({{"config", configTree(cloudConfig(5, 1.0))}});
    launch(serverUrl);
    ASSERT_TRUE(runUntilSynced());
    const SaveDAO record = savedRecord();
    EXPECT_EQ(record.levels, playersLevels());
    EXPECT_EQ(record.levelVersion, 4);
    EXPECT_TRUE(record.enableBannerAds);
}

// Every way a configuration read can fail ends the same: the sync completes, the record is
// as it was, and the next launch asks again.
TEST_F(CloudSyncTest, AFailedConfigurationReadCompletesWithTheLocalRecord) {
    // The slow, truncated and oversized cases reuse this valid text, so only the delivery or the
    // size can be at fault. Leading spaces are legal JSON, which is why the padded body would
    // parse if its size were not limited.
    const std::string good = configTree(cloudConfig(5, 1.0)).dump();
    const struct {
        const char* name;
        CannedAnswer answer;
    } cases[] = {
        {"server error", {httpAnswer(500, "{\"error\":\"down\"}")}},
        {"slow past the timeout", {httpAnswer(200, good), 2500ms}},
        {"malformed JSON", {httpAnswer(200, "{\"levelVersion\":5,")}},
        {"not a save record", {httpAnswer(200, "{\"levelVersion\":\"five\"}")}},
        {"a list", {httpAnswer(200, "[1,2]")}},
        {"null", {httpAnswer(200, "null")}},
        {"truncated body", {httpAnswer(200, good).substr(0, httpAnswer(200, good).size() - 9)}},
        {"oversized body", {httpAnswer(200, std::string(game::kMaxConfigBytes + 1, ' ') + good)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        givenRecord(recordWith(playersLevels(), 4));
        const SaveDAO before = savedRecord();
        engine::AppLog::startCapture();
        {
            CannedServer cloud({{"/config.json", c.answer}});
            // The one-second limits turn the answer delayed by 2.5 s into a timeout, well within
            // the 20 s that runUntil allows.
            launch(cloud.url(), buildVersion(1.2), {1000ms, 1000ms});
            ASSERT_TRUE(runUntilSynced());
            // The client is closed while the canned server still exists and before the log capture
            // ends.
            handler.reset();
            http.reset();
        }
        const auto log = engine::AppLog::stopCapture();
        // The search compares whole lines, so the two spaces before "Failed" are part of what is
        // expected.
        EXPECT_NE(std::find(log.begin(), log.end(), "[csync]Configurations load  Failed"),
                  log.end());
        EXPECT_EQ(savedRecord(), before);
        EXPECT_EQ(syncCompletions, 1);
        // The counter runs on across launches, so the next case needs it back at zero.
        syncCompletions = 0;
    }
}

TEST_F(CloudSyncTest, WithoutACloudOrWithTheServerDownTheSyncCompletesAtOnce) {
    givenRecord(recordWith(playersLevels(), 4));
    launch(std::nullopt);
    ASSERT_TRUE(runUntilSynced());
    EXPECT_EQ(syncCompletions, 1);

    handler.reset();
    syncCompletions = 0;
    startServer({{"config", configTree(cloudConfig(5, 1.0))}});
    // Starting and stopping a server yields a loopback port that no longer has a listener, so the
    // connection fails quickly instead of waiting for a timeout.
    const std::string stoppedUrl = serverUrl;
    stopServer();
    launch(stoppedUrl);
    ASSERT_TRUE(runUntilSynced());
    // The date is still 0, so the failed attempt does not throttle the next launch.
    EXPECT_EQ(savedRecord().lastUpdatedDate, 0);
}

// A level set that fails or is not valid leaves the levels and their version, so the next
// launch downloads it again; the configuration is applied all the same.
TEST_F(CloudSyncTest, ALevelSetThatCannotBeUsedIsDroppedWholeAndAskedForAgain) {
    const std::string config = configTree(cloudConfig(5, 1.0)).dump();
    nlohmann::json oneBadChild = levelsTree(publishedLevels(3));
    oneBadChild["0001"]["locked"] = "no";
    const struct {
        const char* name;
        CannedAnswer levels;
    } cases[] = {
        {"refused by the server", {httpAnswer(500, "null")}},
        {"one child that does not parse", {httpAnswer(200, oneBadChild.dump())}},
        {"malformed JSON", {httpAnswer(200, "{\"0000\":")}},
        {"oversized body", {httpAnswer(200, std::string(game::kMaxLevelsBytes + 1, ' ') + "{}")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        givenRecord(recordWith(playersLevels(), 4));
        {
            CannedServer cloud(
                {{"/config.json", {httpAnswer(200, config)}}, {"/levels.json", c.levels}});
            launch(cloud.url());
            ASSERT_TRUE(runUntilSynced());
            const auto requests = cloud.requests();
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_EQ(requests[1], "/levels.json?orderBy=%22%24key%22");
            handler.reset();
            http.reset();
        }
        const SaveDAO record = savedRecord();
        EXPECT_EQ(record.levels, playersLevels());
        EXPECT_EQ(record.levelVersion, 4);
        EXPECT_TRUE(record.enableBannerAds);
        EXPECT_EQ(record.lastUpdatedDate, 0) << "the next launch asks again";
    }
}

// Every level of the set passes, but beside the player's circuits it would make a save the
// next start refuses: the player keeps their levels and circuits, and the reason is logged.
TEST_F(CloudSyncTest, ALevelSetThatWouldMakeTheSaveUnreadableIsNotUsed) {
    SaveDAO player = recordWith(playersLevels(), 4);
    player.savedCircuits.emplace_back("big", "");
    player.savedCircuits.back().commandKVs.assign(
        game::kMaxRecordJsonBytes - game::toJson(player).size() - 100, 'x');
    givenRecord(player);
    startServer(
        {{"config", configTree(cloudConfig(5, 1.0))}, {"levels", levelsTree(publishedLevels(6))}});
    engine::AppLog::startCapture();
    launch(serverUrl);
    ASSERT_TRUE(runUntilSynced());
    const auto log = engine::AppLog::stopCapture();

    const SaveDAO record = savedRecord();
    EXPECT_EQ(record.levels, playersLevels());
    EXPECT_EQ(record.levelVersion, 4);
    EXPECT_EQ(record.savedCircuits, player.savedCircuits);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("[csync]the cloud's level set is not used: it would take 65 MB");
    }));
}

TEST_F(CloudSyncTest, ALateAnswerIsAppliedAfterTheSyncCompletedWithTheLocalRecord) {
    givenRecord(recordWith(playersLevels(), 4));
    CannedServer cloud(
        {{"/config.json", {httpAnswer(200, configTree(cloudConfig(5, 1.0)).dump()), 1500ms}},
         {"/levels.json", {httpAnswer(200, levelsTree(publishedLevels(5)).dump())}}});
    // The deadline of 0.5 s passes before the configuration arrives after 1.5 s, so the sync has
    // to complete on the local record.
    launch(cloud.url(), buildVersion(1.2, 0.5));
    ASSERT_TRUE(runUntilSynced());
    // Shows that completion came before the late answer was applied; without this check the test
    // could pass with an answer that was in time.
    EXPECT_FALSE(store->load().enableBannerAds);

    // The levels are requested after the configuration, so waiting for five of them covers both
    // steps.
    ASSERT_TRUE(runUntil([this] { return store->load().levels.size() == 5; }));
    const SaveDAO record = savedRecord();
    EXPECT_TRUE(record.enableBannerAds);
    EXPECT_EQ(record.levelVersion, 5);
    EXPECT_EQ(syncCompletions, 1);
}

TEST_F(CloudSyncTest, ANewerPackagedLevelSetReplacesTheLocalOneKeepingLockStates) {
    const SaveDAO packaged = game::SaveStore::loadFromResources();
    ASSERT_GE(packaged.levels.size(), 2u);
    std::vector<Level> older{makeLevel(1, false), makeLevel(2, false)};
    // The local set is one version behind the packaged one, which is enough for it to be replaced
    // without any cloud.
    givenRecord(recordWith(older, packaged.levelVersion - 1, game::toDateForm(now - 1h)));
    launch(std::nullopt);
    ASSERT_TRUE(runUntilSynced());
    const SaveDAO record = savedRecord();
    EXPECT_EQ(record.levelVersion, packaged.levelVersion);
    ASSERT_EQ(record.levels.size(), packaged.levels.size());
    EXPECT_EQ(record.levels[1].instructions, packaged.levels[1].instructions);
    EXPECT_FALSE(record.levels[1].locked);
    // The local record has two levels, so from index 2 on there is no earlier lock state to keep
    // and the packaged one applies.
    for (std::size_t i = 2; i < record.levels.size(); ++i)
        EXPECT_EQ(record.levels[i].locked, packaged.levels[i].locked);
}

}  // namespace

namespace {

// The game's exit does not wait for a slow server: the transfer under way is ended and its
// completion still runs, once.
TEST(CurlHttpClient, ClosingEndsATransferUnderWay) {
    CannedServer slow({{"/config.json", {httpAnswer(200, "{}"), 1500ms}}});
    // Declared outside the block, along with heard, so both outlive the client whose completions
    // write to them. The counter is atomic because completions may run on another thread.
    std::atomic<int> completions = 0;
    game::HttpResponse heard;
    {
        // The block ends once the server has seen a request and while its answer is still held
        // back, so the destructor meets unfinished transfers. Both completions must have run by
        // the time it returns.
        game::CurlHttpClient http;
        http.send({game::HttpMethod::Get, slow.url() + "/config.json", {}, 1024},
                  [&](game::HttpResponse r) {
                      heard = std::move(r);
                      ++completions;
                  });
        http.send({game::HttpMethod::Get, slow.url() + "/config.json", {}, 1024},
                  [&](const game::HttpResponse&) { ++completions; });
        while (slow.requests().empty()) std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(completions, 2);
    // A transfer cut off by closing is reported as not answered, so it cannot be mistaken for a
    // real reply.
    EXPECT_FALSE(heard.answered());
}

}  // namespace
