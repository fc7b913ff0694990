// Share codes: every shipped level comes back from its code exactly, and so do values that need
// the long forms; codes of the first version still open; a code with any character changed is
// refused, and codes that are too long, too big once inflated, from a newer version, as short as
// a level server's or holding a level the game would refuse are refused with the player's
// message.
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

// Puts the solutions in level order whatever their order in the file, so that index i belongs to
// the level at index i. A level without an entry keeps an empty solution.
std::vector<LevelSolution> shippedSolutions(std::size_t count) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str());
    std::vector<LevelSolution> solutions(count);
    for (const auto& entry : document["levels"]) {
        // Level 1 goes to index 0. A number above the count makes at() throw, and so does level 0,
        // because subtracting one from an unsigned zero wraps to a huge index.
        LevelSolution& solution = solutions.at(entry["level"].get<std::size_t>() - 1);
        solution.edits = entry["solution"].get<std::string>();
        // Levels without taps may leave the key out; the empty array given as the default then
        // makes the loop do nothing.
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
        // The assertion stops the test before an empty result is dereferenced, and it prints the
        // reason the reader gave.
        ASSERT_TRUE(read.shared) << "level " << i + 1 << ": " << read.problem;
        // Records are compared in their JSON form, so a difference in any field that is saved
        // shows up.
        EXPECT_EQ(toJson(read.shared->level), toJson(shared.level)) << "level " << i + 1;
        EXPECT_EQ(read.shared->solution, shared.solution) << "level " << i + 1;
    }
}

TEST(ShareCode, AnyOneCharacterChangedIsRefused) {
    const std::string code = writeShareCode(smallLevel());
    ASSERT_TRUE(readShareCode(code).shared);
    // The URL-safe base64 characters are followed by three more, so the test covers swaps to
    // another valid character as well as to ones outside that set.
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
        // Dropping a character is tried at each position too, since a code typed by hand can lose
        // one.
        std::string cut = code;
        cut.erase(at, 1);
        EXPECT_FALSE(readShareCode(cut).shared) << "without position " << at;
    }
}

// Values the packing writes in a shorter form when they are the usual ones, each taken the long
// way: they must come back exactly too.
TEST(ShareCode, UnusualValuesComeBackExactly) {
    // Every case starts from a new small level and changes only its own values, so a failure
    // points at the form named in the case.
    const auto with = [](auto change) {
        SharedLevel shared = smallLevel();
        change(shared);
        return shared;
    };
    // Cell centres end in .5, so an x of 3.27 cannot be written as a cell number.
    const std::string offBlock =
        R"(DELETE#{"commandType":1,"deletePosition":{"x":3.27,"y":190.5,"z":0.0}})";
    const std::string ownColour =
        R"(UPDATE_LED#{"commandType":7,"elementPosition":{"x":6.5,"y":190.5,"z":0.0},)"
        R"("ledType":{"color":{"r":0.3,"g":0.2,"b":0.1,"a":0.5},"diodeName":"1n4004",)"
        R"("button":{"instanceID":0},"minVoltage":0.7,"maxVoltage":12.0}})";
    const std::string tableColour =
        R"(UPDATE_LED#{"commandType":7,"elementPosition":{"x":6.5,"y":190.5,"z":0.0},)"
        R"("ledType":{"color":{"r":0.1,"g":0.9,"b":0.52,"a":1.0},"diodeName":"greenLed",)"
        R"("button":{"instanceID":0},"minVoltage":3.0,"maxVoltage":3.6}})";
    // The position (2.5, 190.5) is named twice, R1 and then Q7, and both commands have to survive
    // in order. The list also holds negative coordinates and a negative angle.
    const std::string placed =
        R"(ADD_ELEMENT#{"commandType":2,"elemPosition":{"x":2.5,"y":190.5,"z":0.0},"elementType":9}|)"
        R"(UPDATE_LEVEL_ID#{"commandType":8,"elementPosition":{"x":2.5,"y":190.5,"z":0.0},"id":"R1"}|)"
        R"(UPDATE_LEVEL_ID#{"commandType":8,"elementPosition":{"x":2.5,"y":190.5,"z":0.0},"id":"Q7"}|)"
        R"(ROTATE#{"commandType":5,"elementPosition":{"x":-2.5,"y":0.5,"z":0.0},"degrees":-90.0}|)"
        R"(MOVE#{"commandType":3,"endPosition":{"x":199.5,"y":0.5,"z":0.0},"startPosition":{"x":2.5,"y":190.5,"z":0.0}})";
    const struct {
        std::string name;
        SharedLevel shared;
    } cases[] = {
        {"bounds of every size and sign", with([](SharedLevel& s) {
             ElementLevelData& part = s.level.elementLevelDataList[1];
             // Negative zero equals zero when floats are compared, so a lost sign can show only in
             // the JSON form checked below.
             part.minCurrent = -0.0F;
             // This is the largest finite float; anything larger would be infinity, which the
             // reader refuses.
             part.maxCurrent = 3.4028235e38F;
             part.minVoltage = 1e-7F;
             part.maxVoltage = 0.1F + 0.2F;
             // The value is 2 to the power 32, one more than an unsigned 32-bit integer can hold.
             s.level.elementLevelDataList[0].maxVoltage = 4294967296.0F;  // ten digits
         })},
        {"goals, stars, flags and a file name of its own", with([](SharedLevel& s) {
             s.level.stars = 3;
             s.level.starParts = 4;
             s.level.starPower = 0.015F;
             s.level.locked = false;
             s.level.switchMode = true;
             s.level.circuitEntry.fileName = "Lesson 4";
         })},
        {"ids not in the usual pattern", with([](SharedLevel& s) {
             s.level.elementLevelDataList[0].elementId = "Cell";
             s.level.elementLevelDataList[1].elementId = "";
         })},
        {"a position off the blocks and a colour of its own",
         with([&](SharedLevel& s) { s.solution.edits = offBlock + "|" + ownColour; })},
        {"a colour of the menu",
         with([&](SharedLevel& s) { s.solution.edits = s.solution.edits + "|" + tableColour; })},
        {"a prepared circuit that places, names, turns and moves",
         with([&](SharedLevel& s) { s.level.circuitEntry.commandKVs = placed; })},
        {"a circuit not in the form the game writes", with([](SharedLevel& s) {
             // The extra space is still valid JSON, and the two bars add empty commands at the
             // end. Both have to come back as they were, so a packing that parsed the circuit and
             // wrote it out afresh would fail here.
             s.solution.edits.replace(s.solution.edits.find(':'), 1, ": ");
             s.solution.edits += "||";
         })},
        {"taps on and off the blocks", with([](SharedLevel& s) {
             // The first tap is the centre of a cell; the second, at 6.25 and -3.0, is not.
             s.solution.taps = {{6.5F, 190.5F, 0}, {6.25F, -3.0F, 0}};
         })},
        {"instructions in other scripts",
         with([](SharedLevel& s) { s.level.instructions = "Zünde L1 an. 点亮 L1。 \u00f7 |#\""; })},
    };
    for (const auto& c : cases) {
        const ShareCodeRead read = readShareCode(writeShareCode(c.shared));
        ASSERT_TRUE(read.shared) << c.name << ": " << read.problem;
        EXPECT_EQ(toJson(read.shared->level), toJson(c.shared.level)) << c.name;
        EXPECT_EQ(read.shared->solution, c.shared.solution) << c.name;
    }
}

// Codes written by the first version of the format, with the record and solution each held.
TEST(ShareCode, CodesOfTheFirstVersionStillOpen) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/../tests/sharing/v1-codes.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto fixture = nlohmann::json::parse(text.str());
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(fixture["codes"].empty());
    for (const auto& entry : fixture["codes"]) {
        const auto code = entry["code"].get<std::string>();
        // The first character of a code is its format version, and it decides how the rest is
        // read.
        ASSERT_EQ(code.front(), '1');
        const ShareCodeRead read = readShareCode(code);
        ASSERT_TRUE(read.shared) << read.problem;
        EXPECT_EQ(toJson(read.shared->level), entry["record"].get<std::string>());
        EXPECT_EQ(read.shared->solution.edits, entry["solution"].get<std::string>());
        std::vector<engine::Vec3> taps;
        for (const auto& tap : entry["taps"])
            taps.push_back({tap[0].get<float>(), tap[1].get<float>(), 0});
        EXPECT_EQ(read.shared->solution.taps, taps);
    }
}

// Made before the level record gained its stars: a code shared earlier keeps opening.
TEST(ShareCode, ACodeFromBeforeTheRecordGainedAFieldStillOpens) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/../tests/sharing/level2.code");
    std::string code;
    // Reading a single line leaves out the line break at the end of the file.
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
    // The later position is filled first. Inserting at 4 before this would shift the rest along,
    // and 10 would then no longer mean the tenth character of the code itself.
    spaced.insert(10, "\n  ");
    spaced.insert(4, " ");
    // From a link, only what follows "#level=" is the code. White space inside it and around it is
    // dropped.
    for (const std::string& text :
         {"https://example.org/play/#level=" + code, " " + spaced + "\r\n"}) {
        const ShareCodeRead read = readShareCode(text);
        ASSERT_TRUE(read.shared) << text << ": " << read.problem;
        EXPECT_EQ(*read.shared, shared);
    }
}

// A server's code is 8 characters; the code of a level with nothing in it is longer already.
TEST(ShareCode, NoLevelsCodeIsAsShortAsAServersCode) {
    // Length is what tells the two kinds apart, so a level's code of eight characters could be
    // mistaken for a server's.
    EXPECT_GT(writeShareCode({}).size(), kShortCodeChars);
}

TEST(ShareCode, RefusalsSayWhy) {
    const std::string code = writeShareCode(smallLevel());
    SharedLevel huge = smallLevel();
    // One letter repeated to a single byte over the limit compresses to very little, so the code
    // passes the length check and only its inflated size can refuse it.
    huge.level.instructions.assign(kMaxSharedTextBytes + 1, 'a');
    const std::string hugeCode = writeShareCode(huge);
    ASSERT_LE(hugeCode.size(), kMaxShareCodeChars);  // small once compressed, too big inflated

    // The writer packs these levels without judging them and the reader does the refusing. Each
    // one has a single bad value in a level that is otherwise good, so nothing else can be the
    // cause.
    SharedLevel infinite = smallLevel();
    infinite.level.elementLevelDataList[1].maxVoltage = std::numeric_limits<float>::infinity();
    SharedLevel damagedCircuit = smallLevel();
    damagedCircuit.level.circuitEntry.commandKVs = "DRAW#{not json";
    SharedLevel damagedSolution = smallLevel();
    damagedSolution.solution.edits = "WIRE#{}";
    SharedLevel nowhere = smallLevel();
    // NaN compares false with everything, so a range check written as "below the minimum or above
    // the maximum" would let it through.
    nowhere.solution.taps = {{6.5F, std::numeric_limits<float>::quiet_NaN(), 0}};
    SharedLevel starry = smallLevel();
    // Three stars come back intact in the test of unusual values, so four is the first number over
    // the bound.
    starry.level.stars = 4;
    SharedLevel unnumbered = smallLevel();
    unnumbered.level.levelNo = 0;

    const std::string unusable(kShareCodeUnusable);
    // Putting 3 in front also damages the code, yet the player is told of a newer version, so the
    // version is judged first. Likewise, eight characters point to a server's code only if all
    // belong to the alphabet: "2bcD-_x9" does, while seven good ones and "!" count as damaged.
    const struct {
        std::string name;
        std::string code;
        std::string message;
    } cases[] = {
        {"empty", "  \n", std::string(kShareCodeEmpty)},
        {"a megabyte", std::string(1 << 20, 'A'), std::string(kShareCodeTooLong)},
        {"a newer version", "3" + code.substr(1), std::string(kShareCodeNewer)},
        {"a level server's code", "2bcD-_x9", std::string(kShortShareCodeNeedsServer)},
        {"as short as a server's code", code.substr(0, 7) + "!", std::string(kShareCodeDamaged)},
        {"not the alphabet", "#" + code.substr(1), std::string(kShareCodeDamaged)},
        {"cut short", code.substr(0, code.size() - 3), std::string(kShareCodeDamaged)},
        {"too big inflated", hugeCode, std::string(kShareCodeTooBig)},
        {"an infinite bound", writeShareCode(infinite), unusable},
        {"a damaged prepared circuit", writeShareCode(damagedCircuit), unusable},
        {"a damaged solution", writeShareCode(damagedSolution), unusable},
        {"a tap that is no place", writeShareCode(nowhere), unusable},
        {"four stars", writeShareCode(starry), unusable},
        {"level number 0", writeShareCode(unnumbered), unusable},
    };
    for (const auto& c : cases) {
        const ShareCodeRead read = readShareCode(c.code);
        EXPECT_FALSE(read.shared) << c.name;
        // Only the beginning is compared, so a message may go on to say what exactly was wrong. A
        // problem shorter than the expected text still fails.
        EXPECT_EQ(read.problem.substr(0, c.message.size()), c.message) << c.name;
    }
}

}  // namespace
}  // namespace game
