/*
 * Builds, stores and checks the delete command, whose only data besides its type is one position.
 * The same field name is used for reading, writing and the problem text, so a renamed field would
 * no longer match saved strings.
 */
#include "game/commands/actions/delete.h"

#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

Delete::Delete(engine::Vec3 position) : CommandOf(CommandType::DELETE), deletePosition(position) {}

Delete Delete::read(detail::FieldReader& fields) {
    return Delete{fields.vec3("deletePosition")};
}

std::string Delete::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("deletePosition", deletePosition)
        .finish();
}

std::optional<std::string> Delete::replayProblem() const {
    return detail::checkPosition("deletePosition", deletePosition);
}

}  // namespace game
