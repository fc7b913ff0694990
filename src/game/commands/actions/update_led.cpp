/*
 * Builds, stores and checks the command for an LED's colour. The whole LED type is stored with the
 * position, not just a colour name, and replayProblem checks both parts.
 */
#include "game/commands/actions/update_led.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

UpdateLED::UpdateLED(engine::Vec3 position, const LedType& type)
    : CommandOf(CommandType::UPDATE_LED),
      elementPosition(position),
      ledType(type.getRawLedType()) {}

UpdateLED UpdateLED::read(detail::FieldReader& fields) {
    const engine::Vec3 position = fields.vec3("elementPosition");
    return {position, fields.ledType("ledType")};
}

std::string UpdateLED::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("elementPosition", elementPosition)
        .field("ledType", ledType)
        .finish();
}

std::optional<std::string> UpdateLED::replayProblem() const {
    if (auto problem = detail::checkPosition("elementPosition", elementPosition)) return problem;
    return detail::checkLedType("ledType", ledType);
}

}  // namespace game
