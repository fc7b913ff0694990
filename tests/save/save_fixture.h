/*
 * Gives a test its own temporary data directory with a save store in it, and records the messages
 * the player would see. The constructor picks the paths and builds the store; SetUp then clears
 * the disk and starts recording, so files a test needs must be written after that. Tests reach the
 * store through saves() and restart(), which share store_ and mode_ with rawMode().
 */
#pragma once
// A private save folder per test, with the player's notifications recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/scene.h"
#include "game/notifications/notification_controller.h"
#include "game/save/base64.h"
#include "game/save/record_json.h"
#include "game/save/save_store.h"

class SaveFolder : public ::testing::Test {
  protected:
    std::filesystem::path root;
    std::filesystem::path folder;
    // Order matters: screen refers to scene and notifications to screen. The store declared
    // further down gets a pointer to notifications, and as members are destroyed in reverse it
    // goes before them.
    engine::Scene scene;
    game::NotificationScreen screen{scene};
    game::NotificationController notifications{screen};
    std::vector<std::string> told;

    SaveFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests that run side by side out of each other's
        // files.
        root = std::filesystem::temp_directory_path() /
               ("voltwork-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        folder = root / "SaveData";
        store_.emplace(folder, mode_, &notifications);
    }

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::setPersistentDataPath(root);
        subscriptions.push_back(notifications.onMessage.subscribe(
            [this](const std::string& m, game::NotifyTime) { told.push_back(m); }));
        engine::AppLog::setStderr(false);
    }

    void TearDown() override {
        store_.reset();
        engine::AppLog::setStderr(true);
        std::filesystem::remove_all(root);
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The files of the save folder whose names contain the text, in name order.
    std::vector<std::filesystem::path> filesNamedWith(std::string_view text) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(text) != std::string::npos)
                found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Text that is not Base64 gives a marker, so a comparison fails with something readable.
    std::string decodedSave() const {
        return game::base64Decode(readFile(folder / "data.txt")).value_or("<not base64>");
    }

    game::SaveStore& saves() { return *store_; }
    // Also remembers the mode, so that restart() builds the next store with it.
    void rawMode(bool on) {
        mode_ = on ? game::SaveFileMode::RawData : game::SaveFileMode::Base64Only;
        store_->setMode(mode_);
    }
    // A restart: a new game's store reads the record again from the disk.
    game::SaveDAO& restart() {
        // The old store must go before the next one loads; with two alive the new one would count
        // as a second game and save nothing.
        store_.reset();
        store_.emplace(folder, mode_, &notifications);
        return store_->load();
    }

  private:
    game::SaveFileMode mode_ = game::SaveFileMode::Base64Only;
    std::optional<game::SaveStore> store_;
    std::vector<engine::Subscription> subscriptions;
};
