/*
 * Builds, stores and checks the command that gives an element its level id. Reading accepts an id
 * of whatever length; the limit applies in replayProblem, and it is the same constant that level
 * criteria are checked against.
 */
#include "game/commands/actions/update_level_id.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"
#include "game/common/text_limits.h"

namespace game {

UpdateLevelId::UpdateLevelId(engine::Vec3 position, std::string levelId)
    : CommandOf(CommandType::UPDATE_LEVEL_ID), elementPosition(position), id(std::move(levelId)) {}

UpdateLevelId UpdateLevelId::read(detail::FieldReader& fields) {
    const engine::Vec3 position = fields.vec3("elementPosition");
    return {position, fields.string("id")};
}

std::string UpdateLevelId::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("elementPosition", elementPosition)
        .field("id", id)
        .finish();
}

std::optional<std::string> UpdateLevelId::replayProblem() const {
    // The criterion dialog takes no longer id, so a longer one was never recorded by the game.
    if (id.size() > kMaxLevelIdBytes)
        return "the level id is longer than " + std::to_string(kMaxLevelIdBytes) + " bytes";
    return detail::checkPosition("elementPosition", elementPosition);
}

}  // namespace game
