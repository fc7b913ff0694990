/*
 * Builds, stores and checks the command for a drawn wire. Both end points go through the same
 * position check, and the first one that fails gives the reason.
 */
#include "game/commands/actions/draw.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

Draw::Draw(engine::Vec3 start, engine::Vec3 end)
    : CommandOf(CommandType::DRAW), startPosition(start), endPosition(end) {}

Draw Draw::read(detail::FieldReader& fields) {
    // The braces matter: their arguments are evaluated left to right, so startPosition is read
    // before endPosition, the order in which serialize writes them.
    return {fields.vec3("startPosition"), fields.vec3("endPosition")};
}

std::string Draw::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("startPosition", startPosition)
        .field("endPosition", endPosition)
        .finish();
}

std::optional<std::string> Draw::replayProblem() const {
    if (auto problem = detail::checkPosition("startPosition", startPosition)) return problem;
    return detail::checkPosition("endPosition", endPosition);
}

}  // namespace game
