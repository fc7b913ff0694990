#include "frontend/game_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app_log.h"

namespace frontend {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each run starts its own log and keeps the one before; the one before that is gone.
TEST(GameLog, EachRunWritesItsOwnFileAndKeepsThePreviousOne) {
    const auto dir = std::filesystem::temp_directory_path() / "voltwork-game-log-test";
    std::filesystem::remove_all(dir);
    engine::AppLog::setStderr(false);
    for (const char* run : {"first run", "second run", "third run"}) {
        ASSERT_EQ(openGameLog(dir), "");
        APP_LOG(run);
        engine::AppLog::closeFile();
    }
    EXPECT_EQ(readAll(dir / kLogFileName), "third run\n");
    EXPECT_EQ(readAll(dir / kPreviousLogFileName), "second run\n");
    EXPECT_NE(openGameLog("/proc/no-such-dir"), "");
    engine::AppLog::setStderr(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend
