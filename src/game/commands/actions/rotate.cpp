/*
 * Builds, stores and checks the command that turns an element. The constructor and read take the
 * angle as it comes; only replayProblem holds it to a quarter turn.
 */
#include "game/commands/actions/rotate.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

Rotate::Rotate(engine::Vec3 position, float rotateAmount)
    : CommandOf(CommandType::ROTATE), elementPosition(position), degrees(rotateAmount) {}

Rotate Rotate::read(detail::FieldReader& fields) {
    const engine::Vec3 position = fields.vec3("elementPosition");
    return {position, fields.float32("degrees")};
}

std::string Rotate::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("elementPosition", elementPosition)
        .field("degrees", degrees)
        .finish();
}

std::optional<std::string> Rotate::replayProblem() const {
    // The position is checked first, so a command with both a bad position and a bad angle reports
    // the position.
    if (auto problem = detail::checkPosition("elementPosition", elementPosition)) return problem;
    return detail::checkQuarterTurn("degrees", degrees);
}

}  // namespace game
