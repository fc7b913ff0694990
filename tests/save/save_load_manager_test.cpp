#include <sys/resource.h>

#include <csignal>

#include "engine/app_log.h"
#include "save_fixture.h"

namespace {

using game::SaveLoadManager;

// "data-unreadable-" + yyyyMMdd-HHmmss, optionally "-n", then ".txt".
bool isAsideName(const std::string& name) {
    const std::string prefix = "data-unreadable-", suffix = ".txt";
    if (name.size() < prefix.size() + 15 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string stamp = name.substr(prefix.size(), 15);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i])))
            return false;
    }
    return true;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

using SaveFile = SaveFolder;

TEST_F(SaveFile, FirstStartCopiesThePackagedRecord) {
    engine::AppLog::startCapture();
    const game::SaveDAO& record = SaveLoadManager::load();
    const auto log = engine::AppLog::stopCapture();

    EXPECT_TRUE(contains(log, "Save file does not exist creationg default object"));
    ASSERT_TRUE(std::filesystem::exists(folder / "data.txt"));
    EXPECT_EQ(decodedSave(), game::toJson(SaveLoadManager::loadFromResources()));
    EXPECT_EQ(record, SaveLoadManager::loadFromResources());
    ASSERT_FALSE(record.levels.empty());
    for (std::size_t i = 0; i < record.levels.size(); ++i) {
        EXPECT_EQ(record.levels[i].levelNo, static_cast<int>(i + 1));
        EXPECT_EQ(record.levels[i].locked, i != 0);
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(SaveFile, SurvivesARestartByteForByte) {
    game::SaveDAO& record = SaveLoadManager::load();
    record.savedCircuits.emplace_back("Résistance ☀ \"two\"", R"(Wire#{"a":1}|Move#{})");
    record.savedCircuits.emplace_back("never saved", "");
    record.levels.at(1).locked = false;
    ASSERT_TRUE(SaveLoadManager::save(record));
    const std::string written = readFile(folder / "data.txt");
    EXPECT_EQ(written, game::base64Encode(game::toJson(record)));
    EXPECT_EQ(written.find('\n'), std::string::npos);

    const game::SaveDAO saved = record;
    game::SaveDAO& again = restart();
    EXPECT_EQ(again, saved);
    ASSERT_TRUE(SaveLoadManager::save(again));
    EXPECT_EQ(readFile(folder / "data.txt"), written);
}

TEST_F(SaveFile, KeysItDoesNotKnowAreDroppedAtTheNextSave) {
    writeFile(folder / "data.txt", game::base64Encode(R"({"levelVersion":3,"oldField":[1,2]})"));
    game::SaveDAO& record = SaveLoadManager::load();
    EXPECT_EQ(record.levelVersion, 3);
    ASSERT_TRUE(SaveLoadManager::save(record));
    EXPECT_EQ(decodedSave(), game::toJson(record));
    EXPECT_EQ(decodedSave().find("oldField"), std::string::npos);
}

TEST_F(SaveFile, RawModeWritesThePlainAndThePublishedCopies) {
    SaveLoadManager::setReadWriteFromRawdataFile(true);
    game::SaveDAO& record = SaveLoadManager::load();
    record.savedCircuits.emplace_back("mine", "cmds");
    record.levels.at(1).locked = false;
    record.enableBannerAds = true;
    record.enableInterstitialAds = true;
    record.lastUpdatedDate = -8585000000000000000;
    engine::AppLog::startCapture();
    ASSERT_TRUE(SaveLoadManager::save(record));
    EXPECT_TRUE(contains(engine::AppLog::stopCapture(), "saveRawLevelDataFile doneeeeee"));

    EXPECT_EQ(decodedSave(), game::toJson(record));
    EXPECT_EQ(readFile(folder / "data-raw.txt"), game::toJson(record));
    const auto published = game::parseSaveDAO(readFile(folder / "data-raw-levels.txt"));
    ASSERT_TRUE(published) << published.error;
    EXPECT_TRUE(published.value->savedCircuits.empty());
    EXPECT_FALSE(published.value->enableBannerAds);
    EXPECT_FALSE(published.value->enableInterstitialAds);
    EXPECT_EQ(published.value->lastUpdatedDate, 0);
    for (const game::Level& level : published.value->levels)
        EXPECT_EQ(level.locked, level.levelNo != 1);
    EXPECT_EQ(SaveLoadManager::loadRawLevelsDao(), *published.value);

    // The shared record is the same object and still the player's.
    EXPECT_EQ(&SaveLoadManager::load(), &record);
    EXPECT_EQ(record.savedCircuits.back().fileName, "mine");
    EXPECT_FALSE(record.levels.at(1).locked);

    writeFile(folder / "data-raw.txt", R"({"levelVersion":9})");
    EXPECT_EQ(restart().levelVersion, 9);
}

// Raw mode writes data.txt on every save too, so with the raw copy gone or damaged it still
// holds the player's record, and replacing it with the packaged levels would lose it.
TEST_F(SaveFile, RawModeWithoutAReadableRawCopyFallsBackToTheSaveFile) {
    const std::string mine =
        R"({"savedCircuits":[{"fileName":"precious","commandKVs":"x"}],"levelVersion":5})";
    const struct {
        const char* name;
        const char* rawCopy;  // null: no raw copy
        std::size_t setAside;
    } cases[] = {{"raw copy missing", nullptr, 0}, {"raw copy damaged", "{not json", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        SaveLoadManager::setReadWriteFromRawdataFile(false);
        writeFile(folder / "data.txt", game::base64Encode(mine));
        if (c.rawCopy) writeFile(folder / "data-raw.txt", c.rawCopy);
        SaveLoadManager::setReadWriteFromRawdataFile(true);

        const game::SaveDAO& record = restart();
        ASSERT_EQ(record.savedCircuits.size(), 1u);
        EXPECT_EQ(record.savedCircuits[0].fileName, "precious");
        EXPECT_EQ(game::parseSaveDAO(decodedSave()).value, record);
        std::size_t aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            aside += entry.path().filename().string().starts_with("data-raw-unreadable-");
        }
        EXPECT_EQ(aside, c.setAside);
    }

    // Both unreadable: each is kept aside before the packaged levels are saved over them.
    std::filesystem::remove_all(folder);
    writeFile(folder / "data.txt", "garbage!!");
    writeFile(folder / "data-raw.txt", "{not json");
    EXPECT_EQ(restart(), SaveLoadManager::loadFromResources());
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-unreadable-") != std::string::npos) kept.push_back(readFile(entry.path()));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage!!", "{not json"}));
}

TEST_F(SaveFile, PublishedCopyOfARecordWithoutLevelsIsTheRawCopy) {
    SaveLoadManager::setReadWriteFromRawdataFile(true);
    game::SaveDAO record;
    record.savedCircuits.emplace_back("mine", "cmds");
    record.enableBannerAds = true;
    ASSERT_TRUE(SaveLoadManager::save(record));
    EXPECT_EQ(readFile(folder / "data-raw-levels.txt"), readFile(folder / "data-raw.txt"));
}

TEST_F(SaveFile, RawLevelsFileMissingOrUnreadableOutsideRawMode) {
    engine::AppLog::startCapture();
    EXPECT_FALSE(SaveLoadManager::loadRawLevelsDao());
    EXPECT_TRUE(contains(engine::AppLog::stopCapture(), "level raw Save file does not exist"));
    writeFile(folder / "data-raw-levels.txt", R"({"levelVersion":2})");
    EXPECT_FALSE(SaveLoadManager::loadRawLevelsDao());
    SaveLoadManager::setReadWriteFromRawdataFile(true);
    EXPECT_EQ(SaveLoadManager::loadRawLevelsDao()->levelVersion, 2);
}

TEST_F(SaveFile, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromThePackagedLevels) {
    const std::string good =
        game::base64Encode(R"({"savedCircuits":[{"fileName":"precious","commandKVs":"x"}]})");
    const std::pair<std::string, std::string> cases[] = {
        {"garbage!!", "not Base64"},
        {good.substr(0, good.size() - 3), "not Base64"},
        {good.substr(0, 24), "not valid JSON"},
        {game::base64Encode(R"({"levels":[{"locked":"yes"}]})"), "levels[0].locked"},
        {"", "not valid JSON"},
    };
    for (const auto& [contents, reason] : cases) {
        SCOPED_TRACE(reason);
        std::filesystem::remove_all(folder);
        writeFile(folder / "data.txt", contents);
        told.clear();
        engine::AppLog::startCapture();
        const game::SaveDAO& record = restart();
        const auto log = engine::AppLog::stopCapture();

        EXPECT_EQ(record, SaveLoadManager::loadFromResources());
        EXPECT_EQ(decodedSave(), game::toJson(record));
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (isAsideName(entry.path().filename().string())) aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), contents);
        EXPECT_TRUE(contains(log, reason));
        EXPECT_TRUE(contains(log, aside[0].filename().string()));
        EXPECT_EQ(told, std::vector<std::string>{"Your save could not be read. It was kept as " +
                                                 aside[0].filename().string() + "."});
    }
}

struct Obstacle {
    const char* name;
    void (*place)(const std::filesystem::path& folder);
};

TEST_F(SaveFile, AFailedWriteKeepsTheRecordInMemoryAndTellsThePlayer) {
    const Obstacle obstacles[] = {
        {"save file is a folder",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f / "data.txt");
             writeFile(f / "data.txt" / "x", "x");
         }},
        {"temporary file is a folder",
         [](const std::filesystem::path& f) { writeFile(f / "data.txt.tmp" / "x", "x"); }},
        {"save folder is a file",
         [](const std::filesystem::path& f) {
             std::filesystem::remove_all(f);
             writeFile(f, "x");
         }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        std::filesystem::remove_all(folder);
        game::SaveDAO& record = restart();
        obstacle.place(folder);
        told.clear();
        record.levelVersion = 42;
        const game::SaveResult result = SaveLoadManager::save(record);
        EXPECT_FALSE(result);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "Could not save: " + result.error);
        EXPECT_EQ(SaveLoadManager::load().levelVersion, 42);

        std::filesystem::remove_all(folder);
        ASSERT_TRUE(SaveLoadManager::save(SaveLoadManager::load()));
        EXPECT_EQ(restart().levelVersion, 42);
    }
}

TEST_F(SaveFile, AFullDiskLeavesTheOldFileWhole) {
    game::SaveDAO& record = SaveLoadManager::load();
    const std::string before = readFile(folder / "data.txt");
    record.savedCircuits.emplace_back("big", std::string(200000, 'x'));

    // A file-size limit makes the write fail part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const game::SaveResult result = SaveLoadManager::save(record);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    EXPECT_EQ(readFile(folder / "data.txt"), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "data.txt.tmp"));
    EXPECT_EQ(SaveLoadManager::load().savedCircuits.back().fileName, "big");
}

}  // namespace
