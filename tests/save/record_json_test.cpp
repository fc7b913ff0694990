/*
 * Pins the JSON form of the save record: the exact text written, the variants accepted on reading,
 * and the limits and wrong values that are refused. Records go through toJson and parseSaveDAO,
 * mostly as a round trip. A read can end in three ways: a value, a value with a list of dropped
 * entries, or an error for the whole record. Number tests compare bit patterns, because equality
 * cannot tell 0 from -0.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <random>

#include "game/save/record_json.h"
#include "game/save/stored_limits.h"

namespace {

using game::ElementType;

// Gives many fields values other than their defaults, so that one lost or swapped in writing shows
// up. The blank circuit, the default level and the draft without a solution cover the empty forms
// next to the filled ones.
game::SaveDAO filledRecord() {
    game::SaveDAO r;
    r.savedCircuits = {{"My \"first\"\n", "Wire#{}"}, {}};
    game::Level level;
    level.levelNo = 2;
    level.instructions = "Light it";
    level.locked = false;
    level.stars = 2;
    level.elementsFixedMode = true;
    level.starPower = 0.07f;
    level.elementLevelDataList = {
        {ElementType::LED, "L1", true, 3.3f, 1.8f, false, 0, 0.02f, true}};
    level.circuitEntry = {"2", "cmds"};
    r.levels = {level, game::Level{}};
    r.enableBannerAds = true;
    r.interstitialAddProbability = 0.1f;
    r.levelVersion = 7;
    r.lastUpdatedDate = -8585000000000000000;
    r.maxSupportedVersionForLevelUpdates = 1.2;
    // The third coordinate of the tap stays 0 because only x and y are written, as [1.5,-2.0]; any
    // other value would be lost in the round trip.
    game::OwnLevel mine{"Lamp \u2600", game::Level{},
                        game::LevelSolution{"Wire#{}", {{1.5f, -2, 0}}}};
    mine.level.levelNo = 1;
    r.myLevels = {mine, {"draft", {}, std::nullopt}};
    return r;
}

TEST(RecordJson, WritesCompactKeysInDeclarationOrderWithEveryFieldPresent) {
    // The text also fixes the number forms: float fields keep a decimal point (0.0), integers have
    // none, and the component kind is its number, 7 for LED. A 32-bit 0.07 is written as 0.07, not
    // with the extra digits it has as a double. A missing solution is written as null.
    const std::string expected =
        R"({"savedCircuits":[{"fileName":"My \"first\"\n","commandKVs":"Wire#{}"},{"fileName":"","commandKVs":""}],)"
        R"("levels":[{"levelNo":2,"instructions":"Light it","locked":false,"stars":2,"elementsFixedMode":true,)"
        R"("switchMode":false,"starParts":0,"starPower":0.07,)"
        R"("elementLevelDataList":[{"elementType":7,"elementId":"L1","useVoltageCutoff":true,"maxVoltage":3.3,)"
        R"("minVoltage":1.8,"useCurrentCutOff":false,"minCurrent":0.0,"maxCurrent":0.02,"checkForOnState":true}],)"
        R"("circuitEntry":{"fileName":"2","commandKVs":"cmds"}},)"
        R"({"levelNo":0,"instructions":"","locked":true,"stars":0,"elementsFixedMode":false,"switchMode":false,)"
        R"("starParts":0,"starPower":0.0,)"
        R"("elementLevelDataList":[],"circuitEntry":{"fileName":"","commandKVs":""}}],)"
        R"("enableBannerAds":true,"enableInterstitialAds":false,"interstitialAddProbability":0.1,"levelVersion":7,)"
        R"("lastUpdatedDate":-8585000000000000000,"maxSupportedVersionForLevelUpdates":1.2,)"
        R"("myLevels":[{"name":"Lamp ☀","level":{"levelNo":1,"instructions":"","locked":true,"stars":0,)"
        R"("elementsFixedMode":false,"switchMode":false,"starParts":0,"starPower":0.0,"elementLevelDataList":[],)"
        R"("circuitEntry":{"fileName":"","commandKVs":""}},"solution":{"edits":"Wire#{}","taps":[[1.5,-2.0]]}},)"
        R"({"name":"draft","level":{"levelNo":0,"instructions":"","locked":true,"stars":0,)"
        R"("elementsFixedMode":false,"switchMode":false,"starParts":0,"starPower":0.0,"elementLevelDataList":[],)"
        R"("circuitEntry":{"fileName":"","commandKVs":""}},"solution":null}]})";
    EXPECT_EQ(game::toJson(filledRecord()), expected);

    // Parses the literal text instead of the writer's output, so the reader is checked on its own
    // against the same form.
    const auto read = game::parseSaveDAO(expected);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, filledRecord());
}

TEST(RecordJson, TheConfigurationRecordCarriesEmptyLists) {
    // The ad settings and levelVersion are carried over, while the lists, lastUpdatedDate and
    // maxSupportedVersionForLevelUpdates come out at their empty values.
    const std::string json = game::toJson(filledRecord().getOnlyConfigs());
    EXPECT_EQ(
        json,
        R"({"savedCircuits":[],"levels":[],"enableBannerAds":true,"enableInterstitialAds":false,)"
        R"("interstitialAddProbability":0.1,"levelVersion":7,"lastUpdatedDate":0,)"
        R"("maxSupportedVersionForLevelUpdates":0.0,"myLevels":[]})");
}

TEST(RecordJson, ReadsAnyKeyOrderAndNumberFormAndIgnoresUnknownKeys) {
    // Integer fields accept 3.0 and 2E0 because those are whole numbers, and 25e-1 reads as 2.5.
    // The null for enableBannerAds leaves the default false, and the unknown keys are skipped even
    // when they hold nested data.
    const auto read = game::parseSaveDAO(
        R"({"levels":[{"switchMode":true,"levelNo":3.0,"bogus":{"x":[1]},)"
        R"("elementLevelDataList":[{"maxVoltage":25e-1,"elementType":4}]}],)"
        R"("interstitialAddProbability":1,"levelVersion":2E0,"unknown":null,"enableBannerAds":null})");
    ASSERT_TRUE(read) << read.error;
    const game::Level& level = read.value->levels.at(0);
    EXPECT_EQ(level.levelNo, 3);
    EXPECT_TRUE(level.locked);  // no "locked" key: a level is locked
    EXPECT_TRUE(level.switchMode);
    EXPECT_EQ(level.elementLevelDataList.at(0).elementType, ElementType::RESISTOR);
    EXPECT_EQ(level.elementLevelDataList.at(0).maxVoltage, 2.5f);
    EXPECT_EQ(read.value->interstitialAddProbability, 1.0f);
    EXPECT_EQ(read.value->levelVersion, 2);
    EXPECT_FALSE(read.value->enableBannerAds);

    // A level read on its own gets the same defaults for absent keys, and writing it back spells
    // each of them out.
    const auto single = game::parseLevel(R"({"levelNo":4})");
    ASSERT_TRUE(single) << single.error;
    EXPECT_TRUE(single.value->locked);
    EXPECT_EQ(game::toJson(*single.value),
              R"({"levelNo":4,"instructions":"","locked":true,"stars":0,"elementsFixedMode":false,)"
              R"("switchMode":false,"starParts":0,"starPower":0.0,"elementLevelDataList":[],)"
              R"("circuitEntry":{"fileName":"","commandKVs":""}})");
}

TEST(RecordJson, RefusesWrongValuesSayingWhere) {
    // The numbers sit just outside their types: 4294967296 is 2^32 and 9223372036854775808 is
    // 2^63, one more than a signed 64-bit integer holds. -3.4028236e38 lies past the point where
    // rounding still gives the largest 32-bit float. 1e400 does not even fit a double, so it is
    // reported as invalid JSON and not as a range error.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not valid JSON"},
        {R"({"levels":[{"levelNo":1})", "not valid JSON"},
        {"[]", "the record: expected an object"},
        {R"({"levelVersion":4294967296})", "levelVersion: expected an integer in range"},
        {R"({"lastUpdatedDate":9223372036854775808})",
         "lastUpdatedDate: expected an integer in range"},
        {R"({"savedCircuits":{}})", "savedCircuits: expected a list"},
        {R"({"interstitialAddProbability":1e40})",
         "interstitialAddProbability: expected a number within 32-bit range"},
        {R"({"interstitialAddProbability":-3.4028236e38})",
         "interstitialAddProbability: expected a number within 32-bit range"},
        {R"({"maxSupportedVersionForLevelUpdates":"1.2"})",
         "maxSupportedVersionForLevelUpdates: expected a number"},
        {R"({"maxSupportedVersionForLevelUpdates":1e400})", "not valid JSON"},
    };
    for (const auto& [json, message] : cases) {
        const auto read = game::parseSaveDAO(json);
        ASSERT_FALSE(read) << json;
        // Only the start of the error is compared, so the parser may add detail after it.
        EXPECT_EQ(read.error.rfind(message, 0), 0u) << json << " gave: " << read.error;
    }
    // A level read on its own has no entries to drop.
    const auto level = game::parseLevel(R"({"elementLevelDataList":[{"elementType":10}]})");
    ASSERT_FALSE(level);
    // The path starts at the level's own field, without a "levels[0]." prefix, because no record
    // surrounds it.
    EXPECT_EQ(level.error,
              "elementLevelDataList[0].elementType: expected a component kind from 0 to 9");
}

// What no save file can hold is refused whole, before a list of it is built: the readers of
// the save, of save-file encode and of the cloud all go through here.
TEST(RecordJson, RefusesRecordsLargerDeeperOrLongerThanASaveHolds) {
    // Builds a JSON list that repeats one item: a count of 3 with "{}" gives [{},{},{}].
    const auto emptyList = [](std::size_t count, const char* item) {
        std::string list = "[";
        for (std::size_t i = 0; i < count; ++i) list += std::string(i ? "," : "") + item;
        return list + "]";
    };
    // The enclosing object counts as a level too, so 32 lists inside it make 33, one over the
    // limit. The key is unknown, which shows that the depth limit also covers data that would be
    // skipped.
    const std::string deepUnknownKey =
        R"({"extra":)" + std::string(32, '[') + std::string(32, ']') + "}";
    // In the first case the filler alone is as long as the byte limit, so the JSON around it takes
    // the record over. The two list cases hold exactly one entry too many.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"savedCircuits":[{"commandKVs":")" + std::string(game::kMaxRecordJsonBytes, 'x') +
             R"("}]})",
         "the record is larger than"},
        {deepUnknownKey, "the record is nested deeper than 32 levels"},
        {R"({"levels":)" + emptyList(game::kMaxLevels + 1, "{}") + "}",
         "levels: expected a list of at most 100000 entries"},
        {R"({"levels":[{"elementLevelDataList":)" +
             emptyList(game::kMaxCriteriaPerLevel + 1, "{}") + "}]}",
         "levels[0].elementLevelDataList: expected a list of at most 8000 entries"},
    };
    for (const auto& [json, message] : cases) {
        const auto read = game::parseSaveDAO(json);
        // Too many criteria cost only the level that holds them, so that read succeeds with one
        // dropped entry, while the other cases fail outright. The check accepts either outcome but
        // not a read that kept everything, and the message is then taken from wherever it was put.
        ASSERT_FALSE(read && read.dropped.empty()) << message;
        const std::string error = read ? read.dropped.front().reason : read.error;
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
    // One level short of each limit is read.
    const std::string shallow = R"({"extra":)" + std::string(31, '[') + std::string(31, ']') + "}";
    // The object and its 31 lists are 32 levels deep, which is still accepted.
    EXPECT_TRUE(game::parseSaveDAO(shallow));
    const auto most = game::parseSaveDAO(R"({"levels":)" + emptyList(game::kMaxLevels, "{}") + "}");
    ASSERT_TRUE(most);
    // A list of exactly kMaxLevels entries is kept in full, so the bound is inclusive.
    EXPECT_EQ(most.value->levels.size(), game::kMaxLevels);
}

// A save from before stars keeps every lock as it was and has won none yet.
TEST(RecordJson, ASaveFromBeforeStarsReadsWithNoStarsAndItsLocks) {
    const auto read = game::parseSaveDAO(
        R"({"levels":[{"levelNo":1,"locked":false},{"levelNo":2,"locked":false},{"levelNo":3}]})");
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->levels.size(), 3u);
    for (const game::Level& level : read.value->levels) EXPECT_EQ(level.stars, 0);
    EXPECT_FALSE(read.value->levels[0].locked);
    EXPECT_FALSE(read.value->levels[1].locked);
    // The third level has no "locked" key, so it falls back to the default, locked.
    EXPECT_TRUE(read.value->levels[2].locked);
    EXPECT_TRUE(read.value->myLevels.empty());  // and, from before My Levels, none of its own
}

// One wrong value costs its own saved circuit or level, named for the player, and no more.
TEST(RecordJson, AWrongValueDropsOnlyItsEntry) {
    // Each record pairs one good entry with one bad one. The name for the player uses the entry's
    // own number or file name when that can be read, and otherwise its position counted from 1: a
    // levelNo of 1.5 gives "level entry 2". The reason holds a path counted from 0, so the same
    // entry is levels[1] there. The "NaN" for starPower is refused by the field's own rule of 0 or
    // more watts.
    const struct {
        std::string json;
        std::string name;
        std::string reason;
    } cases[] = {
        {R"({"levels":[{"levelNo":1},{"levelNo":2,"locked":1}]})", "level 2",
         "levels[1].locked: expected true or false"},
        {R"({"levels":[{"levelNo":1},{"levelNo":2,"stars":4}]})", "level 2",
         "levels[1].stars: expected stars from 0 to 3"},
        {R"({"levels":[{"levelNo":1},{"levelNo":2,"starParts":-1}]})", "level 2",
         "levels[1].starParts: expected a part count of 0 or more"},
        {R"({"levels":[{"levelNo":1},{"levelNo":2,"starPower":"NaN"}]})", "level 2",
         "levels[1].starPower: expected watts of 0 or more"},
        {R"({"levels":[{"levelNo":1},{"levelNo":1.5}]})", "level entry 2",
         "levels[1].levelNo: expected an integer in range"},
        {R"({"levels":[{"levelNo":1},{"levelNo":3,"elementLevelDataList":[{"elementType":10}]}]})",
         "level 3",
         "levels[1].elementLevelDataList[0].elementType: expected a component kind from 0 to 9"},
        {R"({"savedCircuits":[{"fileName":"kept"},{"fileName":5}]})", "saved circuit 2",
         "savedCircuits[1].fileName: expected a string"},
        {R"({"savedCircuits":[{"fileName":"kept"},{"fileName":"bad","commandKVs":[]}]})",
         "the saved circuit \"bad\"", "savedCircuits[1].commandKVs: expected a string"},
        {R"({"savedCircuits":[{"fileName":"kept"},7]})", "saved circuit 2",
         "savedCircuits[1]: expected an object"},
        {R"({"myLevels":[{"name":"kept"},{"name":"bad","solution":{"taps":[[1]]}}]})",
         "your level \"bad\"", "myLevels[1].solution.taps[0]: expected a point [x, y]"},
        {R"({"myLevels":[{"name":"kept"},{"level":{"stars":9}}]})", "your level 2",
         "myLevels[1].level.stars: expected stars from 0 to 3"},
        // The name input takes 120 bytes; names numbered by earlier versions may reach 136.
        {R"({"savedCircuits":[{"fileName":")" + std::string(136, 'k') + R"("},{"fileName":")" +
             std::string(137, 'n') + R"("}]})",
         "the saved circuit \"" + std::string(137, 'n') + "\"",
         "savedCircuits[1].fileName: expected a name of at most 136 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = game::parseSaveDAO(c.json);
        // The read as a whole still succeeds; the bad entry is listed in dropped and does not
        // become an error.
        ASSERT_TRUE(read) << read.error;
        ASSERT_EQ(read.dropped.size(), 1u);
        EXPECT_EQ(read.dropped[0].name, c.name);
        EXPECT_EQ(read.dropped[0].reason, c.reason);
        // Each case fills only one of the three lists, so a sum of 1 means that the good neighbour
        // was kept.
        EXPECT_EQ(read.value->savedCircuits.size() + read.value->levels.size() +
                      read.value->myLevels.size(),
                  1u);
    }
}

TEST(RecordJson, FloatsReadBackBitForBit) {
    std::mt19937 random(11);
    game::SaveDAO r;
    r.levels.resize(1);
    r.levels[0].elementLevelDataList.resize(1);
    auto& data = r.levels[0].elementLevelDataList[0];
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach subnormals, both signs and the whole exponent range, which
        // evenly spread values would hardly touch. The fixed seed repeats the same patterns on
        // each run.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // The halves drawn in turn: within one expression their order is the compiler's.
        const std::uint64_t high = random();
        const std::uint64_t low = random();
        const double d = std::bit_cast<double>(high << 32 | low);
        // Infinities and NaN are left out because they are written as strings and not as numbers.
        if (!std::isfinite(f) || !std::isfinite(d)) continue;
        r.interstitialAddProbability = f;
        // The negated value goes through a field nested inside a level, so each pattern is tried
        // with both signs and at two depths of the record.
        data.minCurrent = -f;
        r.maxSupportedVersionForLevelUpdates = d;
        const auto read = game::parseSaveDAO(game::toJson(r));
        ASSERT_TRUE(read) << read.error;
        // Compared as integers, so that a lost sign of zero or a change in the last bit fails the
        // test.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.value->interstitialAddProbability),
                  std::bit_cast<std::uint32_t>(f));
        ASSERT_EQ(
            std::bit_cast<std::uint32_t>(read.value->levels[0].elementLevelDataList[0].minCurrent),
            std::bit_cast<std::uint32_t>(-f));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.value->maxSupportedVersionForLevelUpdates),
                  std::bit_cast<std::uint64_t>(d));
    }
}

// Floats a double cannot carry: going through one rounds 7.038531e-26 onto a midpoint of two
// 32-bit values, and puts the text of the largest float just past the 32-bit range.
TEST(RecordJson, ThirtyTwoBitFieldsReadTheirTextStraightTo32Bits) {
    // The small and whole cases show rounding straight to 32 bits. 1e-50 is below half the
    // smallest subnormal and becomes 0, while 1e-45 rounds to that subnormal, 2^-149. 16777217 is
    // 2^24 + 1, halfway between two floats, and goes to the even one, 16777216.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"7.038531e-26", 0x1.5c87fap-84f},
        {"-7.038531e-26", -0x1.5c87fap-84f},
        {"3.4028235e+38", FLT_MAX},
        {"-3.4028235e38", -FLT_MAX},
        {"3.40282356e38", FLT_MAX},  // past the largest float, but nearer to it than to infinity
        {"1e-50", 0.0f},
        {"1e-45", 0x1p-149f},
        {"16777217", 16777216.0f},
        {"2.5E0", 2.5f},
    };
    for (const auto& c : cases) {
        const auto read =
            game::parseSaveDAO(std::string(R"({"interstitialAddProbability":)") + c.text + "}");
        ASSERT_TRUE(read) << c.text << ": " << read.error;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value->interstitialAddProbability),
                  std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
    // Sends the extreme values through the writer as well, so the text it chooses must lead back
    // to the same float.
    for (const float f : {0x1.5c87fap-84f, FLT_MAX, -FLT_MAX, 0x1p-149f}) {
        game::SaveDAO r;
        r.levels.resize(1);
        r.levels[0].elementLevelDataList.resize(1);
        r.levels[0].elementLevelDataList[0].maxCurrent = f;
        const auto read = game::parseSaveDAO(game::toJson(r));
        ASSERT_TRUE(read) << f << ": " << read.error;
        EXPECT_EQ(read.value->levels[0].elementLevelDataList[0].maxCurrent, f);
    }
    // Too small is treated differently from too large: -1e-400 underflows to a zero that keeps its
    // minus sign, whereas 1e400 is refused.
    const auto tiny =
        game::parseSaveDAO(R"({"maxSupportedVersionForLevelUpdates":-1e-400,"levelVersion":4.0})");
    ASSERT_TRUE(tiny) << tiny.error;
    // -0.0 equals 0.0, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(tiny.value->maxSupportedVersionForLevelUpdates));
    EXPECT_EQ(tiny.value->maxSupportedVersionForLevelUpdates, 0.0);
    EXPECT_EQ(tiny.value->levelVersion, 4);
}

TEST(RecordJson, NonFiniteLimitsSurviveAsNamedValues) {
    game::SaveDAO r;
    r.levels.resize(1);
    // JSON has no literals for infinity or NaN, so these limits are written as quoted names in
    // fields that otherwise hold numbers.
    r.levels[0].elementLevelDataList = {
        {ElementType::RESISTOR, "R", true, INFINITY, -INFINITY, false, NAN, 0, false}};
    const std::string json = game::toJson(r);
    EXPECT_NE(json.find(R"("maxVoltage":"Infinity","minVoltage":"-Infinity")"), std::string::npos);
    const auto read = game::parseSaveDAO(json);
    ASSERT_TRUE(read) << read.error;
    const auto& data = read.value->levels[0].elementLevelDataList[0];
    EXPECT_EQ(data.maxVoltage, INFINITY);
    EXPECT_EQ(data.minVoltage, -INFINITY);
    // NaN is unequal to itself, so comparing whole records would fail here even after a correct
    // read.
    EXPECT_TRUE(std::isnan(data.minCurrent));
}

}  // namespace
