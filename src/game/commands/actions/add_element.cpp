/*
 * Builds, stores and checks the command that places a component. Reading never fails outright: an
 * unknown type number is set aside, and replayProblem turns it into a message, so that check has
 * to come before execute.
 */
#include "game/commands/actions/add_element.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

AddElement::AddElement(engine::Vec3 position, ElementType type)
    : CommandOf(CommandType::ADD_ELEMENT), elemPosition(position), elementType(type) {}

AddElement AddElement::read(detail::FieldReader& fields) {
    const engine::Vec3 position = fields.vec3("elemPosition");
    const std::int64_t stored = fields.integer("elementType");
    const std::optional<ElementType> type = elementTypeFromInt(stored);
    // The battery is only a placeholder when the number names no type; unknownElementType_ then
    // marks the command as not replayable.
    AddElement command(position, type.value_or(ElementType::BATTERY_AA));
    if (!type) command.unknownElementType_ = stored;
    return command;
}

std::string AddElement::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("elemPosition", elemPosition)
        .field("elementType", static_cast<std::int64_t>(elementType))
        .finish();
}

std::optional<std::string> AddElement::replayProblem() const {
    // Tested before the position, because elementType holds the placeholder in this case and says
    // nothing about what was stored.
    if (unknownElementType_) {
        return "\"elementType\" " + std::to_string(*unknownElementType_) +
               " is not a component kind";
    }
    return detail::checkPosition("elemPosition", elemPosition);
}

}  // namespace game
