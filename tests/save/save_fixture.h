#pragma once
// A private save folder per test, with the player's notifications recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/scene.h"
#include "game/notifications/notification_controller.h"
#include "game/save/base64.h"
#include "game/save/record_json.h"
#include "game/save/save_load_manager.h"

class SaveFolder : public ::testing::Test {
  protected:
    std::filesystem::path root;
    std::filesystem::path folder;
    engine::Scene scene;
    game::NotificationScreen screen{scene};
    game::NotificationController notifications{screen};
    std::vector<std::string> told;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("voltwork-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        folder = root / "SaveData";
        engine::setPersistentDataPath(root);
        game::SaveLoadManager::forgetCachedRecord();
        game::SaveLoadManager::setReadWriteFromRawdataFile(false);
        game::SaveLoadManager::notificationController = &notifications;
        notifications.onMessage.subscribe(
            [this](const std::string& m, game::NotifyTime) { told.push_back(m); });
        engine::AppLog::setStderr(false);
    }

    void TearDown() override {
        game::SaveLoadManager::notificationController = nullptr;
        game::SaveLoadManager::forgetCachedRecord();
        game::SaveLoadManager::setReadWriteFromRawdataFile(false);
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
    std::string decodedSave() const {
        return game::base64Decode(readFile(folder / "data.txt")).value_or("<not base64>");
    }

    // A restart: the record is read again from the disk.
    static game::SaveDAO& restart() {
        game::SaveLoadManager::forgetCachedRecord();
        return game::SaveLoadManager::load();
    }
};
