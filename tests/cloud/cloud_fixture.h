#pragma once
// A private save folder, a level server on loopback serving a tree the test writes, and the
// sync handler of one launch, talking to it through the real curl client.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/scene.h"
#include "game/cloud/cloud_publisher.h"
#include "game/cloud/cloud_sync_handler.h"
#include "game/cloud/curl_http_client.h"
#include "game/save/base64.h"
#include "game/save/file_io.h"
#include "game/save/record_json.h"
#include "game/save/save_store.h"
#include "tools/level_server/level_server.h"
#include "tools/level_server/tree_store.h"
#include "tree_database.h"

// The text and the circuit name both come from the number, so makeLevel(3, true) reads "level 3"
// and two levels with different numbers never compare equal.
inline game::Level makeLevel(int number, bool locked) {
    game::Level level;
    level.levelNo = number;
    level.locked = locked;
    level.instructions = "level " + std::to_string(number);
    level.circuitEntry = {std::to_string(number), ""};
    return level;
}

inline nlohmann::json levelsTree(const std::vector<game::Level>& levels) {
    // Starting from an object makes an empty list give {} rather than null. Keys come from the
    // position, not from levelNo: the first level goes under "0000".
    nlohmann::json tree = nlohmann::json::object();
    for (std::size_t i = 0; i < levels.size(); ++i)
        tree[game::levelKey(i)] = nlohmann::json::parse(game::toJson(levels[i]));
    return tree;
}

inline nlohmann::json configTree(const game::SaveDAO& configs) {
    return nlohmann::json::parse(game::toJson(configs));
}

class CloudSyncTest : public ::testing::Test {
  protected:
    std::filesystem::path root;
    // Taken once and handed to the handler as its clock, so a test can compare a saved date with
    // it for equality.
    game::DateInstant now = game::nowInstant();

    TestDatabase database;
    std::unique_ptr<level_server::TreeStore> cloudStore;
    std::unique_ptr<level_server::LevelServer> server;
    std::vector<std::string> requestLog;
    std::mutex requestLogMutex;
    std::thread serverThread;
    std::string serverUrl;
    // How the next server started shares levels.
    level_server::SharingPolicy sharing;

    std::unique_ptr<game::CurlHttpClient> http;
    std::unique_ptr<game::CloudDatabase> db;
    std::unique_ptr<game::SaveStore> store;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<game::CloudSyncHandler> handler;
    // launch does not reset this, so a test that launches more than once sets it back to zero
    // itself.
    int syncCompletions = 0;
    engine::Subscription countCompletions;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("voltwork-cloud-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would otherwise supply a record
        // the test never wrote.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::AppLog::setStderr(false);
    }

    void TearDown() override {
        handler.reset();
        db.reset();
        http.reset();
        stopServer();
        cloudStore.reset();
        store.reset();
        engine::AppLog::setStderr(true);
        std::filesystem::remove_all(root);
    }

    // The player's save as a new launch finds it; one store at a time holds the folder.
    game::SaveStore& restartedStore() {
        // The handler refers to the old store, so it goes first. The explicit reset of the store
        // matters too: assigning alone would construct the second store while the first still held
        // the folder.
        handler.reset();
        store.reset();
        store = std::make_unique<game::SaveStore>(root / "player" / "SaveData");
        return *store;
    }
    void givenRecord(const game::SaveDAO& record) {
        restartedStore().load();
        ASSERT_TRUE(store->save(record));
    }
    // What is on the disk now, read beside the running store.
    game::SaveDAO savedRecord() const {
        const auto file = game::readWholeFile(root / "player" / "SaveData" / "data.txt");
        // A missing file or undecodable text reaches the parser as an empty string. A failed parse
        // is recorded as a test failure and a default record is returned, so the caller carries
        // on.
        auto record = game::parseSaveDAO(game::base64Decode(file.text.value_or("")).value_or(""));
        EXPECT_TRUE(record) << record.error;
        return record.value.value_or(game::SaveDAO{});
    }

    // A server whose tree holds `contents`, in a database of its own for the test.
    void startServer(const nlohmann::json& contents, const std::string& token = "author-token",
                     level_server::HttpLimits limits = {}) {
        const auto file = root / "cloud.json";
        std::ofstream(file) << contents.dump();
        openServer(file, token, limits);
    }

    // The same database, opened again as a new start of the server would.
    void restartServer(const std::string& token = "author-token",
                       level_server::HttpLimits limits = {}) {
        stopServer();
        cloudStore.reset();
        openServer(std::nullopt, token, limits);
    }

    void stopServer() {
        // Lets a test stop the server itself and TearDown call this again. After that, stop has to
        // precede join, because the thread sits in run, and join has to precede reset, because the
        // thread uses the server object.
        if (!server) return;
        server->stop();
        serverThread.join();
        server.reset();
    }

  private:
    void openServer(const std::optional<std::filesystem::path>& importFrom,
                    const std::string& token, level_server::HttpLimits limits) {
        auto opened = level_server::openStore(database.address(root), importFrom);
        ASSERT_TRUE(opened.store) << opened.error;
        cloudStore = std::move(opened.store);
        server = std::make_unique<level_server::LevelServer>(
            *cloudStore, token,
            [this](const std::string& line) {
                std::lock_guard lock(requestLogMutex);
                requestLog.push_back(line);
            },
            limits);
        server->shareLevels(sharing);
        const int port = server->bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server->run(); });
        serverUrl = "http://127.0.0.1:" + std::to_string(port);
    }

  protected:
    // One launch of the game against `url` (none: no cloud configured).
    // Game time runs ahead of the wall clock here, so the settling deadline is set far away
    // unless a test is about it.
    static game::CloudSyncSettings buildVersion(double version, double settleSeconds = 600) {
        return {version, settleSeconds};
    }

    void launch(const std::optional<std::string>& url,
                game::CloudSyncSettings settings = buildVersion(1.2),
                game::CurlTimeouts timeouts = {}) {
        // This drops the previous handler before the database, client and scene it was built on
        // are replaced below.
        restartedStore();
        db.reset();
        http.reset();
        scene = std::make_unique<engine::Scene>();
        if (url) {
            http = std::make_unique<game::CurlHttpClient>(timeouts);
            db = std::make_unique<game::CloudDatabase>(*http, *url);
        }
        // Without a url the database pointer is null, which is how the handler learns that no
        // cloud is configured.
        handler = std::make_unique<game::CloudSyncHandler>(*scene, *store, db.get(), settings,
                                                           [this] { return now; });
        // Subscribed before start, so a completion raised during start is counted as well.
        countCompletions = handler->onSyncCompleteAction.subscribe([this] { ++syncCompletions; });
        handler->start();
    }

    // Steps frames at about the pace of a real game until `done` holds (or 20 s pass).
    bool runUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds steps nothing.
        // The short sleep gives the transfer and the server thread time to work between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            scene->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool runUntilSynced() {
        return runUntil([this] { return handler->syncCompleted(); });
    }

    // With the default date of 0 a launch counts the configuration as due; a recent date keeps it
    // from being asked for.
    game::SaveDAO recordWith(std::vector<game::Level> levels, int levelVersion,
                             std::int64_t lastUpdatedDate = 0) {
        game::SaveDAO record;
        record.levels = std::move(levels);
        record.levelVersion = levelVersion;
        record.lastUpdatedDate = lastUpdatedDate;
        return record;
    }
};
