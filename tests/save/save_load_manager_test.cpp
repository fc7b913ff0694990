/*
 * Tests the save store against real files in a folder that the fixture supplies. A typical test
 * puts files in place, lets load() or restart() take the record in, and then compares that record
 * with the files left in the folder, the captured log and the messages gathered in told. The
 * record from load() is shared and edited in place, so an edit reaches the disk only through a
 * later save(). Mode and files are set up before the restart() that has to see them, and
 * table-driven tests clear the folder or told between rounds because both carry over.
 */
#include <sys/resource.h>

#include "engine/app_log.h"
#include "game/save/stored_limits.h"
#include "save_fixture.h"

namespace {

// "data-unreadable-" + yyyyMMdd-HHmmss, optionally "-n", then ".txt".
bool isAsideName(const std::string& name) {
    const std::string prefix = "data-unreadable-", suffix = ".txt";
    // The shortest name that fits has 16 + 15 + 4 = 35 characters. The length test must come
    // first: with a shorter name the subtraction could wrap around, and compare() would then throw
    // instead of returning false.
    if (name.size() < prefix.size() + 15 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    // The stamp is the fixed 15 characters after the prefix. What stands between it and the suffix
    // is not looked at, which is how a numbered name such as "-2" before ".txt" passes.
    const std::string stamp = name.substr(prefix.size(), 15);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // Index 8 is the dash between the eight date digits and the six time digits. The cast is
        // needed because std::isdigit is undefined for negative values, which a plain char can
        // hold for bytes outside ASCII.
        if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i])))
            return false;
    }
    return true;
}

// Matches a substring within a single line, so callers can give just the telling part of a
// message. A text split over two log lines is not found, and an empty log gives false.
bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

using SaveFile = SaveFolder;

TEST_F(SaveFile, FirstStartCopiesThePackagedRecord) {
    // The capture has to begin before load(), since the message about the missing file is logged
    // while the record is being read.
    engine::AppLog::startCapture();
    const game::SaveDAO& record = saves().load();
    const auto log = engine::AppLog::stopCapture();

    EXPECT_TRUE(contains(log, "Save file does not exist creationg default object"));
    ASSERT_TRUE(std::filesystem::exists(folder / "data.txt"));
    // The first load() also writes data.txt, with no save() by the caller. Comparing the JSON text
    // checks the file itself, while the next check covers the record in memory.
    EXPECT_EQ(decodedSave(), game::toJson(game::SaveStore::loadFromResources()));
    EXPECT_EQ(record, game::SaveStore::loadFromResources());
    ASSERT_FALSE(record.levels.empty());
    // Level numbers follow list position, so index 0 holds level 1, and on a fresh start that is
    // the one level not locked.
    for (std::size_t i = 0; i < record.levels.size(); ++i) {
        EXPECT_EQ(record.levels[i].levelNo, static_cast<int>(i + 1));
        EXPECT_EQ(record.levels[i].locked, i != 0);
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(SaveFile, SurvivesARestartByteForByte) {
    game::SaveDAO& record = saves().load();
    // The name mixes non-ASCII characters with quotes, and the commands contain JSON of their own,
    // so a slip in escaping or encoding would change the text on its way through the file.
    record.savedCircuits.emplace_back("Résistance ☀ \"two\"", R"(Wire#{"a":1}|Move#{})");
    record.savedCircuits.emplace_back("never saved", "");
    record.levels.at(1).locked = false;
    ASSERT_TRUE(saves().save(record));
    const std::string written = readFile(folder / "data.txt");
    EXPECT_EQ(written, game::base64Encode(game::toJson(record)));
    // The Base64 text is a single line with no wrapping.
    EXPECT_EQ(written.find('\n'), std::string::npos);

    // A copy is taken because restart() hands out a newly loaded record; comparing through the old
    // reference would not prove that the values came back from disk.
    const game::SaveDAO saved = record;
    game::SaveDAO& again = restart();
    EXPECT_EQ(again, saved);
    // Saving the reloaded record unchanged must give the same bytes, so reading and writing add,
    // drop or reorder nothing.
    ASSERT_TRUE(saves().save(again));
    EXPECT_EQ(readFile(folder / "data.txt"), written);
}

TEST_F(SaveFile, KeysItDoesNotKnowAreDroppedAtTheNextSave) {
    // The known key shows that the file was really read, while oldField is valid JSON that has no
    // place in the record. It does not make the file unreadable; it just has nowhere to be written
    // back from.
    writeFile(folder / "data.txt", game::base64Encode(R"({"levelVersion":3,"oldField":[1,2]})"));
    game::SaveDAO& record = saves().load();
    EXPECT_EQ(record.levelVersion, 3);
    ASSERT_TRUE(saves().save(record));
    EXPECT_EQ(decodedSave(), game::toJson(record));
    EXPECT_EQ(decodedSave().find("oldField"), std::string::npos);
}

TEST_F(SaveFile, RawModeWritesThePlainAndThePublishedCopies) {
    rawMode(true);
    game::SaveDAO& record = saves().load();
    // Each value set here is one the published copy must reset: a player's circuit, an unlocked
    // level 2, stars on level 1, both ad switches and a non-zero date.
    record.savedCircuits.emplace_back("mine", "cmds");
    record.levels.at(1).locked = false;
    record.levels.at(0).stars = 3;
    record.enableBannerAds = true;
    record.enableInterstitialAds = true;
    record.lastUpdatedDate = -8585000000000000000;
    engine::AppLog::startCapture();
    ASSERT_TRUE(saves().save(record));
    EXPECT_TRUE(contains(engine::AppLog::stopCapture(), "saveRawLevelDataFile doneeeeee"));

    EXPECT_EQ(decodedSave(), game::toJson(record));
    // One save() in raw mode writes three files: data.txt in Base64, data-raw.txt with the same
    // record as plain JSON, and data-raw-levels.txt with the player's data taken out.
    EXPECT_EQ(readFile(folder / "data-raw.txt"), game::toJson(record));
    const auto published = game::parseSaveDAO(readFile(folder / "data-raw-levels.txt"));
    ASSERT_TRUE(published) << published.error;
    EXPECT_TRUE(published.value->savedCircuits.empty());
    EXPECT_FALSE(published.value->enableBannerAds);
    EXPECT_FALSE(published.value->enableInterstitialAds);
    EXPECT_EQ(published.value->lastUpdatedDate, 0);
    // Progress is reset along with the player data. Level 2 was unlocked above but is published
    // locked, level 1 is the one left open, and the three stars become 0.
    for (const game::Level& level : published.value->levels) {
        EXPECT_EQ(level.locked, level.levelNo != 1);
        EXPECT_EQ(level.stars, 0);
    }
    EXPECT_EQ(saves().loadRawLevelsDao(), *published.value);

    // The shared record is the same object and still the player's.
    EXPECT_EQ(&saves().load(), &record);
    // Clearing the player data for publishing must happen on a copy. If save() cleared the shared
    // record, the running game would lose its circuits and progress, and the next save would make
    // that permanent.
    EXPECT_EQ(record.savedCircuits.back().fileName, "mine");
    EXPECT_FALSE(record.levels.at(1).locked);
    EXPECT_EQ(record.levels.at(0).stars, 3);

    // Only the raw copy is changed, and data.txt keeps the record saved above, so getting version
    // 9 back means that a start in raw mode prefers data-raw.txt.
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
        // How many raw copies must be renamed: a missing one leaves nothing to keep, a damaged one
        // is kept under a new name.
        std::size_t setAside;
    } cases[] = {{"raw copy missing", nullptr, 0}, {"raw copy damaged", "{not json", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty folder, or the file set aside in one round would be
        // counted in the next.
        std::filesystem::remove_all(folder);
        rawMode(false);
        writeFile(folder / "data.txt", game::base64Encode(mine));
        if (c.rawCopy) writeFile(folder / "data-raw.txt", c.rawCopy);
        rawMode(true);

        const game::SaveDAO& record = restart();
        ASSERT_EQ(record.savedCircuits.size(), 1u);
        EXPECT_EQ(record.savedCircuits[0].fileName, "precious");
        // The fallback must leave data.txt holding the player's record, not just return that
        // record in memory.
        EXPECT_EQ(game::parseSaveDAO(decodedSave()).value, record);
        EXPECT_EQ(filesNamedWith("data-raw-unreadable-").size(), c.setAside);
    }

    // Both unreadable: each is kept aside before the packaged levels are saved over them.
    std::filesystem::remove_all(folder);
    // Raw mode is still on from the last round, so the start tries both files and can read
    // neither.
    writeFile(folder / "data.txt", "garbage!!");
    writeFile(folder / "data-raw.txt", "{not json");
    EXPECT_EQ(restart(), game::SaveStore::loadFromResources());
    std::vector<std::string> kept;
    for (const auto& path : filesNamedWith("-unreadable-")) kept.push_back(readFile(path));
    // Directory order is not specified, so the contents are sorted before comparing; "g" sorts
    // before "{" in ASCII, which gives the order expected below.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage!!", "{not json"}));
}

TEST_F(SaveFile, PublishedCopyOfARecordWithoutLevelsHoldsNoPlayerData) {
    rawMode(true);
    // This record is built by hand and does not come from load(), so save() must clear player data
    // for a list with no levels too.
    game::SaveDAO record;
    record.savedCircuits.emplace_back("mine", "cmds");
    record.enableBannerAds = true;
    record.enableInterstitialAds = true;
    record.lastUpdatedDate = -8585000000000000000;
    record.levelVersion = 7;
    ASSERT_TRUE(saves().save(record));
    // A default record with just the version set is what remains, so the version is kept while
    // circuits, ad switches and date go back to their defaults.
    game::SaveDAO expected;
    expected.levelVersion = 7;
    EXPECT_EQ(readFile(folder / "data-raw-levels.txt"), game::toJson(expected));
}

// The published levels file is plain JSON however it was written, so it reads in both modes.
TEST_F(SaveFile, RawLevelsFileIsReadAsPlainJsonInEveryMode) {
    engine::AppLog::startCapture();
    // A missing file gives an empty result and a log line; no packaged levels are put in its place
    // here.
    EXPECT_FALSE(saves().loadRawLevelsDao());
    EXPECT_TRUE(contains(engine::AppLog::stopCapture(), "level raw Save file does not exist"));
    writeFile(folder / "data-raw-levels.txt", R"({"levelVersion":2})");
    EXPECT_EQ(saves().loadRawLevelsDao()->levelVersion, 2);
    rawMode(true);
    EXPECT_EQ(saves().loadRawLevelsDao()->levelVersion, 2);
    // The same JSON in Base64 is refused although it would decode to a good record: this file is
    // not run through the decoder that data.txt needs.
    writeFile(folder / "data-raw-levels.txt", game::base64Encode(R"({"levelVersion":2})"));
    EXPECT_FALSE(saves().loadRawLevelsDao());
}

TEST_F(SaveFile, AnUnreadableSaveIsKeptAsideAndTheGameStartsFromThePackagedLevels) {
    const std::string good =
        game::base64Encode(R"({"savedCircuits":[{"fileName":"precious","commandKVs":"x"}]})");
    // Each damage stops the reader at a different step. The good text is 60 bytes of JSON, or 80
    // Base64 characters. Cutting 3 leaves 77, which is not a multiple of 4, so decoding fails.
    // Keeping 24 decodes cleanly to 18 bytes, {"savedCircuits":[, so the JSON parser is what
    // fails. The "two" case is valid JSON with the wrong type for a number, and the reason then
    // names the field.
    const std::pair<std::string, std::string> cases[] = {
        {"garbage!!", "not Base64"},
        {good.substr(0, good.size() - 3), "not Base64"},
        {good.substr(0, 24), "not valid JSON"},
        {game::base64Encode(R"({"levelVersion":"two"})"), "levelVersion"},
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

        EXPECT_EQ(record, game::SaveStore::loadFromResources());
        // The packaged record is written to data.txt at once, which is why the unreadable file has
        // to be moved out of the way first.
        EXPECT_EQ(decodedSave(), game::toJson(record));
        const auto aside = filesNamedWith("-unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(isAsideName(aside[0].filename().string())) << aside[0];
        // The file set aside keeps its exact contents, so nothing the player had is lost, and both
        // the log and the message give its name.
        EXPECT_EQ(readFile(aside[0]), contents);
        EXPECT_TRUE(contains(log, reason));
        EXPECT_TRUE(contains(log, aside[0].filename().string()));
        EXPECT_EQ(told, std::vector<std::string>{"Your save could not be read. It was kept as " +
                                                 aside[0].filename().string() + "."});
    }
}

// A named way to make the next save fail. The place function is a plain pointer, so the lambdas in
// the table cannot capture anything and get the folder as an argument.
struct Obstacle {
    const char* name;
    void (*place)(const std::filesystem::path& folder);
};

TEST_F(SaveFile, AFailedWriteKeepsTheRecordInMemoryAndTellsThePlayer) {
    const Obstacle obstacles[] = {
        {"save file is a folder",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f / "data.txt");
             // A directory with a file in it cannot be replaced by moving a plain file over it, so
             // the write fails at the final name.
             writeFile(f / "data.txt" / "x", "x");
         }},
        {"temporary name is a folder",
         [](const std::filesystem::path& f) {
             // The temporary name carries the process id, and the store runs inside the test
             // process, so getpid() gives the name that the save will try to open.
             writeFile(f / ("data.txt.tmp-" + std::to_string(::getpid())) / "x", "x");
         }},
        {"save folder is a file",
         [](const std::filesystem::path& f) {
             std::filesystem::remove_all(f);
             // With a plain file at the folder's path, no file can be created below it and the
             // folder cannot be made either.
             writeFile(f, "x");
         }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        std::filesystem::remove_all(folder);
        game::SaveDAO& record = restart();
        // The obstacle goes in after restart(), so loading works normally and the save is the step
        // that fails.
        obstacle.place(folder);
        told.clear();
        record.levelVersion = 42;
        const game::SaveResult result = saves().save(record);
        EXPECT_FALSE(result);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], "Could not save: " + result.error);
        EXPECT_EQ(saves().load().levelVersion, 42);

        // remove_all() takes away a file as well as a directory, so it clears every obstacle in
        // the table. The save that follows has to create the folder again and must write the
        // version 42 that was held in memory.
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(saves().save(saves().load()));
        EXPECT_EQ(restart().levelVersion, 42);
    }
}

// A file-size limit makes the write fail part way, as a full disk would; past the limit the
// system would end the game with SIGXFSZ if the save did not refuse that signal.
TEST_F(SaveFile, AWritePastTheFileSizeLimitFailsLikeAFullDisk) {
    game::SaveDAO& record = saves().load();
    const std::string before = readFile(folder / "data.txt");
    // 200000 characters become more than 266000 in Base64, far past the 4096 bytes allowed below,
    // so the write is sure to hit the limit.
    record.savedCircuits.emplace_back("big", std::string(200000, 'x'));

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit keeps its old value, because a process
    // without privileges could not raise it again afterwards.
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const game::SaveResult result = saves().save(record);
    // The limit applies to the whole process, so it is put back before the checks; other output to
    // files could otherwise fail too.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    EXPECT_EQ(told, std::vector<std::string>{"Could not save: " + result.error});
    // The failed write leaves the earlier save untouched and no half-written temporary file
    // behind.
    EXPECT_EQ(readFile(folder / "data.txt"), before);
    EXPECT_TRUE(filesNamedWith(".tmp-").empty());
    EXPECT_EQ(saves().load().savedCircuits.back().fileName, "big");
}

// The save is written only when the next start can read it: a record whose save file is
// exactly as large as the reader takes is kept and read back; anything more is refused before
// the file is touched, the player is told, and the save on disk stays the last good one.
TEST_F(SaveFile, ARecordIsSavedOnlyWhenTheNextStartCanReadIt) {
    game::SaveDAO& record = saves().load();
    record.savedCircuits.emplace_back("big", "");
    // Measured with the big circuit already added but empty, so its quotes and keys are counted.
    // Each x takes one byte in JSON and needs no escape, so adding this many brings the text
    // exactly to the limit.
    const std::size_t room = game::kMaxRecordJsonBytes - game::toJson(record).size();
    record.savedCircuits.back().commandKVs.assign(room, 'x');
    ASSERT_TRUE(saves().save(record));
    EXPECT_EQ(readFile(folder / "data.txt").size(), game::kMaxSaveFileBytes);
    EXPECT_EQ(restart().savedCircuits.back().commandKVs.size(), room);
    // The largest save allowed serves as the last good one, so each refused record below can be
    // compared with a file that is known to load.
    const std::string lastGood = readFile(folder / "data.txt");

    const struct {
        const char* name;
        void (*grow)(game::SaveDAO&);
        const char* reason;
    } tooLarge[] = {
        {"one byte more", [](game::SaveDAO& r) { r.savedCircuits.back().commandKVs += 'x'; },
         "more than the 64 MB a save file may hold"},
        {"one level more than a save holds",
         [](game::SaveDAO& r) {
             // The full circuit is removed first, so that the number of levels is the reason for
             // the refusal and not the size in bytes.
             r.savedCircuits.clear();
             r.levels.resize(game::kMaxLevels + 1);
         },
         "100001 levels, more than the 100000 a save holds"},
    };
    for (const auto& c : tooLarge) {
        SCOPED_TRACE(c.name);
        // Reloading drops the oversized record of the round before and starts again from the last
        // good save.
        game::SaveDAO& current = restart();
        told.clear();
        c.grow(current);
        const game::SaveResult result = saves().save(current);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(told, std::vector<std::string>{"Could not save: " + result.error});
        EXPECT_EQ(readFile(folder / "data.txt"), lastGood);
        EXPECT_TRUE(filesNamedWith("-unreadable-").empty());
    }
}

TEST_F(SaveFile, AnEntryThatCannotBeReadIsDroppedAndTheRestKept) {
    // Two entries are bad: the circuit at index 1 has a number for its commands, and level 2 has a
    // fault inside its nested list, which costs the whole level. Level 2 is last, so level 1 keeps
    // its place and the packaged levels are not brought in.
    const std::string original = game::base64Encode(
        R"({"savedCircuits":[{"fileName":"first","commandKVs":"a"},)"
        R"({"fileName":"broken","commandKVs":7},{"fileName":"last","commandKVs":"c"}],)"
        R"("levels":[{"levelNo":1,"locked":false},)"
        R"({"levelNo":2,"elementLevelDataList":[{"elementType":10}]}],"levelVersion":6})");
    writeFile(folder / "data.txt", original);
    engine::AppLog::startCapture();
    const game::SaveDAO& record = restart();
    const auto log = engine::AppLog::stopCapture();

    ASSERT_EQ(record.savedCircuits.size(), 2u);
    EXPECT_EQ(record.savedCircuits[0].fileName, "first");
    EXPECT_EQ(record.savedCircuits[1].fileName, "last");
    ASSERT_EQ(record.levels.size(), 1u);
    EXPECT_FALSE(record.levels[0].locked);
    EXPECT_EQ(record.levelVersion, 6);
    // The shortened record is written back straight away, so the untouched original is kept under
    // another name first.
    EXPECT_EQ(decodedSave(), game::toJson(record));

    const auto aside = filesNamedWith("-unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(isAsideName(aside[0].filename().string())) << aside[0];
    EXPECT_EQ(readFile(aside[0]), original);
    // The log gives the path with an index counted from 0, while the message to the player uses
    // the circuit's name and the level's number.
    EXPECT_TRUE(contains(log, "savedCircuits[1].commandKVs: expected a string"));
    EXPECT_EQ(told, std::vector<std::string>{
                        "Left out of your save because it could not be read: the saved circuit "
                        "\"broken\", level 2. The save as it was is kept as " +
                        aside[0].filename().string() + "."});
    // A second start reads the rewritten file and gets the same record, so the repair is stable.
    EXPECT_EQ(restart(), record);
}

// A level dropped from the middle of the list, or a number off its place, would move every
// later level onto another's button: the packaged levels stand in, with the player's locks kept
// by number and the rest of the record as it was.
TEST_F(SaveFile, LevelsWhoseNumbersLeaveTheirPlacesAreReplacedByThePackagedOnes) {
    const game::SaveDAO packaged = game::SaveStore::loadFromResources();
    // The saves below list levels up to 6, so the packaged set must reach that far for the index
    // checks to mean anything.
    ASSERT_GE(packaged.levels.size(), 6u);
    const struct {
        const char* name;
        std::string levels;
        // True when an entry was left out, which changes how the message to the player must begin.
        // A wrong number drops no entry, but the player is still told.
        bool dropped;
    } cases[] = {
        {"level 5 unreadable",
         R"({"levelNo":1,"locked":false},{"levelNo":2,"locked":false},)"
         R"({"levelNo":3,"locked":false},{"levelNo":4,"locked":false},)"
         R"({"levelNo":5,"locked":"no"},{"levelNo":6,"locked":false})",
         true},
        {"a number off its place",
         R"({"levelNo":1,"locked":false},{"levelNo":2,"locked":false},)"
         R"({"levelNo":3,"locked":false},{"levelNo":4,"locked":false},)"
         R"({"levelNo":99,"locked":false},{"levelNo":6,"locked":false})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        told.clear();
        writeFile(folder / "data.txt",
                  game::base64Encode(R"({"savedCircuits":[{"fileName":"mine","commandKVs":"a"}],)"
                                     R"("levels":[)" +
                                     c.levels + R"(],"levelVersion":6})"));
        const game::SaveDAO& record = restart();

        ASSERT_EQ(record.levels.size(), packaged.levels.size());
        for (std::size_t i = 0; i < record.levels.size(); ++i) {
            game::Level expected = packaged.levels[i];
            // Locks are matched by level number. Levels 1 to 4 and 6 were saved unlocked, which is
            // i = 0 to 3 and 5. Level 5 (i = 4) was unreadable or numbered 99, and levels from 7
            // on are not in the save, so these must be locked.
            expected.locked = i == 4 || i >= 6;
            EXPECT_EQ(record.levels[i], expected) << "level " << i + 1;
        }
        ASSERT_EQ(record.savedCircuits.size(), 1u);
        EXPECT_EQ(record.levelVersion, 6);
        EXPECT_EQ(decodedSave(), game::toJson(record)) << "written back at once";
        const auto aside = filesNamedWith("-unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(aside[0].filename().string()), std::string::npos) << told[0];
        EXPECT_EQ(told[0].starts_with("Left out of your save"), c.dropped) << told[0];
    }
}

// Two games on one data directory: the first keeps the folder, the second reads the record,
// writes nothing at all and says so once.
TEST_F(SaveFile, ASecondGameOnTheSameFolderSavesNothing) {
    game::SaveDAO& mine = saves().load();
    mine.savedCircuits.emplace_back("first game's", "a");
    ASSERT_TRUE(saves().save(mine));
    const std::string before = readFile(folder / "data.txt");

    // The second store gets its own controller and list, so its messages cannot be mixed up with
    // those that the fixture gathers in told for the first.
    std::vector<std::string> secondTold;
    game::NotificationController secondNotifications{screen};
    const engine::Subscription telling =
        secondNotifications.onMessage.subscribe([&](const std::string& m, game::NotifyTime t) {
            EXPECT_EQ(t, game::NotifyTime::LONG);
            secondTold.push_back(m);
        });
    {
        // Opened in raw mode so that the test also covers the raw files; data-raw.txt must not
        // appear, neither from save() nor from saveRawFiles().
        game::SaveStore second(folder, game::SaveFileMode::RawData, &secondNotifications);
        game::SaveDAO& theirs = second.load();
        EXPECT_EQ(theirs, mine);
        theirs.savedCircuits.emplace_back("second game's", "b");
        // Every attempt must report failure to its caller, yet the player is to see a single
        // message, so the call is made twice.
        EXPECT_FALSE(second.save(theirs));
        EXPECT_FALSE(second.save(theirs));
        EXPECT_FALSE(second.saveRawFiles());
        EXPECT_EQ(readFile(folder / "data.txt"), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "data-raw.txt"));

        mine.savedCircuits.emplace_back("saved while both run", "c");
        // The first store must still be able to save while the second is alive, so a second game
        // opening the folder takes nothing from it.
        ASSERT_TRUE(saves().save(mine));
    }
    EXPECT_EQ(secondTold, std::vector<std::string>{"Another Voltwork window is using this save; "
                                                   "changes here will not be kept."});
    EXPECT_EQ(restart().savedCircuits.back().fileName, "saved while both run");
    EXPECT_TRUE(told.empty());
}

// A second game must not touch a save it cannot read either: that is the first game's to keep.
TEST_F(SaveFile, ASecondGameLeavesAnUnreadableSaveWhereItIs) {
    (void)saves().load();
    // The damage is done after the first store has loaded, so the second is the one that meets the
    // unreadable file.
    writeFile(folder / "data.txt", "garbage!!");
    game::SaveStore second(folder);
    EXPECT_EQ(second.load(), game::SaveStore::loadFromResources());
    // The second store falls back to the packaged levels in memory only: the file is neither
    // renamed nor overwritten.
    EXPECT_EQ(readFile(folder / "data.txt"), "garbage!!");
}

// In raw mode the record comes from the raw copy, so data.txt has not been read when the first
// save replaces it; one that holds anything else is kept aside first.
TEST_F(SaveFile, RawModeKeepsADifferentSaveFileAsideBeforeReplacingIt) {
    const std::string raw = R"({"levelVersion":3})";
    // Rewritten at once without its broken circuit, which must not replace data.txt unread.
    const std::string rawWithABrokenEntry =
        R"({"levelVersion":3,"savedCircuits":[{"fileName":"broken","commandKVs":1}]})";
    const std::string backup =
        game::base64Encode(R"({"savedCircuits":[{"fileName":"restored","commandKVs":"x"}]})");
    const struct {
        const char* name;
        std::string rawCopy;
        std::string saveFile;
        const char* aside;  // the prefix of data.txt's new name; null: nothing set aside
        // Messages counted over both the start and the save. The last case expects two, as a
        // broken entry is left out and data.txt is set aside as well.
        std::size_t messages;
    } cases[] = {
        {"restored from a backup", raw, backup, "data-replaced-", 1},
        {"damaged", raw, "garbage!!", "data-unreadable-", 1},
        {"the same record", raw, game::base64Encode(raw), nullptr, 0},
        {"raw copy with a broken entry", rawWithABrokenEntry, backup, "data-replaced-", 2},
    };
    rawMode(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        writeFile(folder / "data-raw.txt", c.rawCopy);
        writeFile(folder / "data.txt", c.saveFile);
        told.clear();
        game::SaveDAO& record = restart();
        EXPECT_EQ(record.levelVersion, 3);
        // The explicit save makes sure that data.txt is replaced in every case, including those
        // where the start itself had no need to write.
        ASSERT_TRUE(saves().save(record));

        // Both prefixes are gathered into one list, so the size check also catches a file kept
        // twice or under the wrong name.
        auto aside = filesNamedWith("data-replaced-");
        for (const auto& path : filesNamedWith("data-unreadable-")) aside.push_back(path);
        EXPECT_EQ(told.size(), c.messages);
        if (!c.aside) {
            EXPECT_TRUE(aside.empty());
            continue;
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(aside[0].filename().string().starts_with(c.aside));
        EXPECT_EQ(readFile(aside[0]), c.saveFile);
    }
}

}  // namespace
