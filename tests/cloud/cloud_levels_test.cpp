/*
 * Hands made-up cloud answers to the level and configuration readers and checks what they accept
 * and what they log, with no server involved. The level tests start from a set the game's own
 * writer produced and change one thing, so a refusal can be traced to that change. Both readers
 * take an answer whole or not at all: one bad value leaves the result empty, and the last log line
 * gives the reason.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/cloud/cloud_answers.h"
#include "game/cloud/cloud_publisher.h"
#include "game/save/record_json.h"
#include "game/save/stored_limits.h"

namespace {

nlohmann::json levelJson(int number) {
    game::Level level;
    level.levelNo = number;
    level.circuitEntry = {std::to_string(number), ""};
    // The spoiling cases reach into elementLevelDataList[0], so the list needs one entry, here
    // with default values.
    level.elementLevelDataList.push_back({});
    return nlohmann::json::parse(game::toJson(level));
}

// Three levels, the middle one changed by `spoil`.
std::string levelSet(const std::function<void(nlohmann::json&)>& spoil) {
    nlohmann::json set;
    for (int i = 0; i < 3; ++i) set[game::levelKey(i)] = levelJson(i + 1);
    // This must be the key levelKey(1) produces; with another key format the subscript would add a
    // null entry and leave the real level unspoiled. The level stored here has number 2.
    spoil(set["0001"]);
    return set.dump();
}

TEST(CloudLevels, ValidLevelsAreReadInKeyOrderWhateverTheirOrderInTheAnswer) {
    // The text is joined by hand because a json object sorts its keys, and dump() would lose the
    // reversed order. The blank before the second colon is legal JSON that the reader must also
    // cope with.
    const std::string text =
        "{\"0001\":" + levelJson(2).dump() + ", \"0000\" :" + levelJson(1).dump() + "}";
    const auto answer = game::readLevelsAnswer({{}, text});
    ASSERT_TRUE(answer.levels);
    ASSERT_EQ(answer.levels->size(), 2u);
    EXPECT_EQ((*answer.levels)[0].levelNo, 1);
    EXPECT_EQ((*answer.levels)[1].levelNo, 2);
    // The first child logged is 0000 although 0001 comes first in the text, so the log follows key
    // order too.
    EXPECT_EQ(answer.log[1], "[csync]child key:0000  count:0");
    EXPECT_EQ(answer.log.back(), "[csync]level count from cloud:2");
}

TEST(CloudLevels, OneLevelTheGameCouldNotHaveWrittenDropsTheWholeSet) {
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
    } cases[] = {
        {"a field of the wrong kind", [](auto& l) { l["switchMode"] = 1; }},
        {"a component kind out of range",
         [](auto& l) { l["elementLevelDataList"][0]["elementType"] = 12; }},
        {"a bound that is not finite",
         [](auto& l) { l["elementLevelDataList"][0]["maxVoltage"] = "Infinity"; }},
        {"a bound that is not a number",
         [](auto& l) { l["elementLevelDataList"][0]["minCurrent"] = "NaN"; }},
        {"a number at the wrong place", [](auto& l) { l["levelNo"] = 7; }},
        {"a command string that does not parse",
         [](auto& l) { l["circuitEntry"]["commandKVs"] = "DRAW#{\"commandType\":0,"; }},
        {"an unknown command", [](auto& l) { l["circuitEntry"]["commandKVs"] = "EXPLODE#{}"; }},
        {"not an object", [](auto& l) { l = "level two"; }},
        {"a level id longer than the criterion dialog takes",
         [](auto& l) { l["elementLevelDataList"][0]["elementId"] = std::string(33, 'R'); }},
        {"a level id that long in the circuit",
         [](auto& l) {
             // The same id limit has to hold inside the command text, where the id is one field of
             // a command's JSON. 33 characters is one more than the longest accepted.
             l["circuitEntry"]["commandKVs"] =
                 R"(UPDATE_LEVEL_ID#{"commandType":8,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"id":")" +
                 std::string(33, 'R') + "\"}";
         }},
        {"a circuit name longer than the save reader takes",
         [](auto& l) { l["circuitEntry"]["fileName"] = std::string(137, 'c'); }},
    };
    // The untouched set has to pass first; otherwise the refusals below could come from a fault in
    // the baseline and prove nothing.
    ASSERT_TRUE(game::readLevelsAnswer({{}, levelSet([](auto&) {})}).levels);
    ASSERT_TRUE(game::readLevelsAnswer({{}, levelSet([](auto& l) {
                                            // The longest accepted values, 32 characters for the
                                            // id and 136 for the file name. The cases above use 33
                                            // and 137, so the two together pin each limit exactly.
                                            l["elementLevelDataList"][0]["elementId"] =
                                                std::string(32, 'R');
                                            l["circuitEntry"]["fileName"] = std::string(136, 'c');
                                        })})
                    .levels);
    for (const auto& c : cases) {
        const auto answer = game::readLevelsAnswer({{}, levelSet(c.spoil)});
        EXPECT_FALSE(answer.levels) << c.name;
        // The reason must name 0001, the spoiled level, which rules out a refusal caused by one of
        // its neighbours.
        EXPECT_TRUE(answer.log.back().starts_with("[csync]the cloud's level set is not used: 0001"))
            << c.name << ": " << answer.log.back();
    }
    // An array, an object that breaks off, and a bare string: the first and last are valid JSON
    // but not an object of levels.
    for (const char* document : {"[1,2]", "{\"0000\":", "\"levels\""})
        EXPECT_FALSE(game::readLevelsAnswer({{}, document}).levels) << document;
}

TEST(CloudLevels, MoreLevelsThanASaveHoldsAreRefusedBeforeAnyIsRead) {
    std::string set = "{";
    // The <= makes one child more than the limit, 100001 in total.
    for (std::size_t i = 0; i <= game::kMaxLevels; ++i)
        set += (i ? ",\"" : "\"") + game::levelKey(i) + "\":{}";
    set += "}";
    const auto answer = game::readLevelsAnswer({{}, set});
    EXPECT_FALSE(answer.levels);
    // The children are empty objects, yet the reason is the count and not the contents of a child,
    // which shows that the count is checked first.
    EXPECT_EQ(answer.log.back(),
              "[csync]the cloud's level set is not used: 100001 levels, more than the 100000 a "
              "save holds");
}

// The configuration is kept in the save and steers adverts and updates: a value the game
// could not use refuses the whole answer, which is then asked for again at the next start.
TEST(CloudConfig, ValuesOutOfRangeRefuseTheConfiguration) {
    // JSON has no literal for NaN or Infinity, so they arrive as strings. Each reason is only the
    // beginning of the expected log line, so most cases stop after the value.
    const struct {
        const char* json;
        const char* reason;
    } refused[] = {
        {R"({"interstitialAddProbability":"NaN"})",
         "interstitialAddProbability NaN is not within 0 to 1"},
        {R"({"interstitialAddProbability":"Infinity"})", "interstitialAddProbability Infinity"},
        {R"({"interstitialAddProbability":-5})", "interstitialAddProbability -5"},
        {R"({"interstitialAddProbability":1.5})", "interstitialAddProbability 1.5"},
        {R"({"levelVersion":2147483647})", "levelVersion 2147483647 is not within 0 to 365000"},
        {R"({"levelVersion":-1})", "levelVersion -1"},
        {R"({"maxSupportedVersionForLevelUpdates":"NaN"})",
         "maxSupportedVersionForLevelUpdates NaN is not a version number"},
        {R"({"maxSupportedVersionForLevelUpdates":"-Infinity"})",
         "maxSupportedVersionForLevelUpdates -Infinity"},
    };
    for (const auto& c : refused) {
        const auto answer = game::readConfigAnswer({{}, c.json});
        EXPECT_FALSE(answer.configs) << c.json;
        // Exactly two lines are expected, and the size is asserted first because both are indexed
        // below.
        ASSERT_EQ(answer.log.size(), 2u);
        EXPECT_EQ(answer.log[0], "[csync]Configurations load  Failed");
        EXPECT_TRUE(answer.log[1].starts_with(
            std::string("[csync]the configuration is not used: ") + c.reason))
            << answer.log[1];
    }
    // The ends of the ranges are allowed: 0 and 1 for the probability, 0 and 365000 for the level
    // version. The first document also leaves out maxSupportedVersionForLevelUpdates, so a missing
    // field is no reason to refuse.
    for (
        const char* json :
        {R"({"interstitialAddProbability":0,"levelVersion":0})",
         R"({"interstitialAddProbability":1,"levelVersion":365000,"maxSupportedVersionForLevelUpdates":2.5})"}) {
        EXPECT_TRUE(game::readConfigAnswer({{}, json}).configs) << json;
    }
}

}  // namespace
