/*
 * Converts raw database reads into parsed records together with the log lines that describe the
 * outcome. Both readers work from their argument alone and return everything by value. Levels are
 * parsed and checked one after another, and the first bad one discards those already accepted. A
 * path without a value is a failure for the configuration but an empty success for the levels.
 */
#include "game/cloud/cloud_answers.h"

#include "game/cloud/json_members.h"
#include "game/cloud/level_checks.h"
#include "game/save/record_json.h"

namespace game {
namespace {

ConfigAnswer failedConfig(std::string reason) {
    return {{"[csync]Configurations load  Failed", "[csync]" + std::move(reason)}, std::nullopt};
}

// Takes over the lines gathered so far, so the log still shows which children were read before the
// reason for the drop.
LevelsAnswer droppedLevels(std::vector<std::string> log, std::string reason) {
    log.push_back("[csync]the cloud's level set is not used: " + std::move(reason));
    return {std::move(log), std::nullopt};
}

}  // namespace

ConfigAnswer readConfigAnswer(const DatabaseRead& read) {
    if (read.failed()) return failedConfig(read.error);
    if (!read.json) return failedConfig("the cloud holds no configuration");
    auto parsed = parseSaveDAO(*read.json);
    if (!parsed) return failedConfig("the configuration is not a save record: " + parsed.error);
    return {{"[csync]Configurations load  success"}, std::move(parsed.value)};
}

LevelsAnswer readLevelsAnswer(const DatabaseRead& read) {
    if (read.failed()) return droppedLevels({}, "the read failed: " + read.error);
    std::vector<std::string> log{"[csync]load levels from cloud success"};
    std::vector<Level> levels;
    if (read.json) {
        const auto members = objectMembers(*read.json);
        if (!members) return droppedLevels(std::move(log), "the levels are not a JSON object");
        for (const JsonMember& member : *members) {
            // The number of levels accepted so far is also this level's zero-based place: the
            // third member is checked as position 2.
            const std::size_t count = levels.size();
            log.push_back("[csync]child key:" + member.key + "  count:" + std::to_string(count));
            auto level = parseLevel(member.text);
            if (!level) return droppedLevels(std::move(log), member.key + ": " + level.error);
            if (auto problem = levelProblem(*level.value, count))
                return droppedLevels(std::move(log), member.key + ": " + *problem);
            levels.push_back(std::move(*level.value));
        }
    }
    log.push_back("[csync]level count from cloud:" + std::to_string(levels.size()));
    // The list is always engaged here, even when empty, which callers can tell apart from the
    // nullopt of a dropped set.
    return {std::move(log), std::move(levels)};
}

}  // namespace game
