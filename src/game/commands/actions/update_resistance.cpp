/*
 * Builds, stores and checks the command that sets a resistance. The number passes through the
 * constructor and read untouched, and replayProblem decides whether it is one the replay may use.
 */
#include "game/commands/actions/update_resistance.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

UpdateResistance::UpdateResistance(engine::Vec3 position, float ohms)
    : CommandOf(CommandType::UPDATE_RESISTANCE), elementPosition(position), value(ohms) {}

UpdateResistance UpdateResistance::read(detail::FieldReader& fields) {
    // Read ahead of the value, in the order serialize writes the two fields.
    const engine::Vec3 position = fields.vec3("elementPosition");
    return {position, fields.float32("value")};
}

std::string UpdateResistance::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("elementPosition", elementPosition)
        .field("value", value)
        .finish();
}

std::optional<std::string> UpdateResistance::replayProblem() const {
    if (auto problem = detail::checkPosition("elementPosition", elementPosition)) return problem;
    return detail::checkResistance("value", value);
}

}  // namespace game
