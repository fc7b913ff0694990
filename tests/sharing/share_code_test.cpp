// Share codes: every shipped level comes back from its code exactly, a code with any character
// changed is refused, and codes that are too long, too big once inflated, from a newer version or
// holding a level the game would refuse are refused with the player's message.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/save/record_json.h"
#include "game/save/save_load_manager.h"
#include "game/sharing/share_code.h"
#include "game/sharing/share_messages.h"

namespace game {
namespace {

std::vector<LevelSolution> shippedSolutions(std::size_t count) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str());
    std::vector<LevelSolution> solutions(count);
    for (const auto& entry : document["levels"]) {
        LevelSolution& solution = solutions.at(entry["level"].get<std::size_t>() - 1);
        solution.edits = entry["solution"].get<std::string>();
        for (const auto& tap : entry.value("taps", nlohmann::json::array()))
            solution.taps.push_back({tap[0].get<float>(), tap[1].get<float>(), 0});
    }
    return solutions;
}

// Level 1 with a short instruction and three wires: a code of a size a teacher types.
SharedLevel smallLevel() {
    SharedLevel shared;
    shared.level = SaveLoadManager::loadFromResources().levels.at(0);
    shared.level.instructions = "Light it.";
    shared.solution.edits =
        R"(DRAW#{"commandType":0,"startPosition":{"x":3.5,"y":190.5,"z":0.0},"endPosition":{"x":5.5,"y":190.5,"z":0.0}})";
    return shared;
}

TEST(ShareCode, EveryShippedLevelComesBackByteForByte) {
    const SaveDAO shipped = SaveLoadManager::loadFromResources();
    const auto solutions = shippedSolutions(shipped.levels.size());
    for (std::size_t i = 0; i < shipped.levels.size(); ++i) {
        const SharedLevel shared{shipped.levels[i], solutions[i]};
        const std::string code = writeShareCode(shared);
        const ShareCodeRead read = readShareCode(code);
        ASSERT_TRUE(read.shared) << "level " << i + 1 << ": " << read.problem;
        EXPECT_EQ(toJson(read.shared->level), toJson(shared.level)) << "level " << i + 1;
        EXPECT_EQ(read.shared->solution, shared.solution) << "level " << i + 1;
    }
}

TEST(ShareCode, AnyOneCharacterChangedIsRefused) {
    const std::string code = writeShareCode(smallLevel());
    ASSERT_TRUE(readShareCode(code).shared);
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~!";
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char replacement : alphabet) {
            if (replacement == code[at]) continue;
            std::string changed = code;
            changed[at] = replacement;
            EXPECT_FALSE(readShareCode(changed).shared)
                << "position " << at << " as " << replacement;
        }
        std::string cut = code;
        cut.erase(at, 1);
        EXPECT_FALSE(readShareCode(cut).shared) << "without position " << at;
    }
}

// Made before the level record gained its stars: a code shared earlier keeps opening.
TEST(ShareCode, ACodeFromBeforeTheRecordGainedAFieldStillOpens) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/../tests/sharing/level2.code");
    std::string code;
    std::getline(file, code);
    const ShareCodeRead read = readShareCode(code);
    ASSERT_TRUE(read.shared) << read.problem;
    EXPECT_EQ(read.shared->level.levelNo, 2);
    EXPECT_EQ(read.shared->level.elementLevelDataList.size(), 3u);
    EXPECT_FALSE(read.shared->solution.edits.empty());
}

TEST(ShareCode, ReadFromALinkOrWithSpacesAndLineBreaks) {
    const SharedLevel shared = smallLevel();
    const std::string code = writeShareCode(shared);
    std::string spaced = code;
    spaced.insert(10, "\n  ");
    spaced.insert(4, " ");
    for (const std::string& text :
         {"https://example.org/play/#level=" + code, " " + spaced + "\r\n"}) {
        const ShareCodeRead read = readShareCode(text);
        ASSERT_TRUE(read.shared) << text << ": " << read.problem;
        EXPECT_EQ(*read.shared, shared);
    }
}

TEST(ShareCode, RefusalsSayWhy) {
    const std::string code = writeShareCode(smallLevel());
    SharedLevel huge = smallLevel();
    huge.level.instructions.assign(kMaxSharedTextBytes + 1, 'a');
    const std::string hugeCode = writeShareCode(huge);
    ASSERT_LE(hugeCode.size(), kMaxShareCodeChars);  // small once compressed, too big inflated

    SharedLevel infinite = smallLevel();
    infinite.level.elementLevelDataList[1].maxVoltage = std::numeric_limits<float>::infinity();
    SharedLevel damagedCircuit = smallLevel();
    damagedCircuit.level.circuitEntry.commandKVs = "DRAW#{not json";
    SharedLevel damagedSolution = smallLevel();
    damagedSolution.solution.edits = "WIRE#{}";
    SharedLevel unnumbered = smallLevel();
    unnumbered.level.levelNo = 0;

    const std::string unusable(kShareCodeUnusable);
    const struct {
        std::string name;
        std::string code;
        std::string message;
    } cases[] = {
        {"empty", "  \n", std::string(kShareCodeEmpty)},
        {"a megabyte", std::string(1 << 20, 'A'), std::string(kShareCodeTooLong)},
        {"a newer version", "2" + code.substr(1), std::string(kShareCodeNewer)},
        {"not the alphabet", "#" + code.substr(1), std::string(kShareCodeDamaged)},
        {"cut short", code.substr(0, code.size() - 3), std::string(kShareCodeDamaged)},
        {"too big inflated", hugeCode, std::string(kShareCodeTooBig)},
        {"an infinite bound", writeShareCode(infinite), unusable},
        {"a damaged prepared circuit", writeShareCode(damagedCircuit), unusable},
        {"a damaged solution", writeShareCode(damagedSolution), unusable},
        {"level number 0", writeShareCode(unnumbered), unusable},
    };
    for (const auto& c : cases) {
        const ShareCodeRead read = readShareCode(c.code);
        EXPECT_FALSE(read.shared) << c.name;
        EXPECT_EQ(read.problem.substr(0, c.message.size()), c.message) << c.name;
    }
}

}  // namespace
}  // namespace game
