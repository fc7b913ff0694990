/*
 * Turns what a cloud database read brought back into a configuration or a level set the game may
 * use, or into none. Each answer pairs log lines with an optional value: a failed read, unparsable
 * text or a failed check leaves the value empty and puts the reason in the log. Text is parsed
 * first and its values are checked afterwards.
 */
#include "game/cloud/cloud_answers.h"

#include <cmath>

#include "game/cloud/json_members.h"
#include "game/cloud/level_checks.h"
#include "game/common/float_text.h"
#include "game/save/record_json.h"

namespace game {
namespace {

ConfigAnswer failedConfig(std::string reason) {
    return {{"[csync]Configurations load  Failed", "[csync]" + std::move(reason)}, std::nullopt};
}

LevelsAnswer droppedLevels(std::vector<std::string> log, std::string reason) {
    log.push_back("[csync]the cloud's level set is not used: " + std::move(reason));
    return {std::move(log), std::nullopt};
}

// A version a day for a thousand years; far higher would hold back every later level set.
constexpr std::int32_t kMaxLevelVersion = 365'000;
constexpr double kMaxSoftwareVersion = 1'000'000;

template <class T>
std::string shown(T value) {
    // Spells out the non-finite values here, so formatShortest gets only finite ones.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return formatShortest(value);
}

// The configuration's values are kept in the save and steer the adverts and the updates, so
// each must be one the game could use.
std::optional<std::string> configProblem(const SaveDAO& c) {
    const float p = c.interstitialAddProbability;
    // The finite test is needed beside the range: NaN compares false with both bounds and would
    // otherwise pass as a probability.
    if (!std::isfinite(p) || p < 0 || p > 1)
        return "interstitialAddProbability " + shown(p) + " is not within 0 to 1";
    if (c.levelVersion < 0 || c.levelVersion > kMaxLevelVersion)
        return "levelVersion " + std::to_string(c.levelVersion) + " is not within 0 to " +
               std::to_string(kMaxLevelVersion);
    const double v = c.maxSupportedVersionForLevelUpdates;
    if (!std::isfinite(v) || v < 0 || v > kMaxSoftwareVersion)
        return "maxSupportedVersionForLevelUpdates " + shown(v) + " is not a version number";
    return std::nullopt;
}

}  // namespace

ConfigAnswer readConfigAnswer(const DatabaseRead& read) {
    if (read.failed()) return failedConfig(read.error);
    // A read can succeed and still bring nothing; for the configuration that is a failure, while
    // readLevelsAnswer takes it as an empty set.
    if (!read.json) return failedConfig("the cloud holds no configuration");
    auto parsed = parseSaveDAO(*read.json);
    if (!parsed) return failedConfig("the configuration is not a save record: " + parsed.error);
    if (auto problem = configProblem(*parsed.value))
        return failedConfig("the configuration is not used: " + *problem);
    return {{"[csync]Configurations load  success"}, std::move(parsed.value)};
}

LevelsAnswer readLevelsAnswer(const DatabaseRead& read) {
    if (read.failed()) return droppedLevels({}, "the read failed: " + read.error);
    std::vector<std::string> log{"[csync]load levels from cloud success"};
    std::vector<Level> levels;
    if (read.json) {
        const auto members = objectMembers(*read.json);
        if (!members) return droppedLevels(std::move(log), "the levels are not a JSON object");
        // Counted before any level is parsed, so an oversized set costs no level parsing and its
        // log gets no child lines.
        if (members->size() > kMaxLevels)
            return droppedLevels(std::move(log), std::to_string(members->size()) +
                                                     " levels, more than the " +
                                                     std::to_string(kMaxLevels) + " a save holds");
        for (const JsonMember& member : *members) {
            // The number of levels accepted so far is also this one's zero-based place: the third
            // member is logged and checked with 2.
            const std::size_t count = levels.size();
            log.push_back("[csync]child key:" + member.key + "  count:" + std::to_string(count));
            auto level = parseLevel(member.text);
            // One bad level drops the whole set, the good ones before it too; the log keeps the
            // lines up to that member and ends with the reason.
            if (!level) return droppedLevels(std::move(log), member.key + ": " + level.error);
            if (auto problem = levelProblem(*level.value, count))
                return droppedLevels(std::move(log), member.key + ": " + *problem);
            levels.push_back(std::move(*level.value));
        }
    }
    log.push_back("[csync]level count from cloud:" + std::to_string(levels.size()));
    return {std::move(log), std::move(levels)};
}

}  // namespace game
