/*
 * Builds, stores and checks the command for a move. The public constructor logs and hands over to
 * the private one, which read calls directly so that loading a saved circuit writes no move lines
 * to the log.
 */
#include "game/commands/actions/move.h"

#include "engine/app_log.h"
#include "game/commands/detail/input_checks.h"
#include "game/commands/detail/json_reader.h"
#include "game/commands/detail/json_writer.h"

namespace game {

Move::Move(engine::Vec3 start, engine::Vec3 end) : Move(Unlogged{}, start, end) {
    APP_LOG("moveNode added startPos:" << start << " endPos:" << end);
}

Move::Move(Unlogged, engine::Vec3 start, engine::Vec3 end)
    : CommandOf(CommandType::MOVE), endPosition(end), startPosition(start) {}

Move Move::read(detail::FieldReader& fields) {
    // The end is read into a local first because the constructor takes the start first; reading
    // both inside the braces would turn round the stored order.
    const engine::Vec3 end = fields.vec3("endPosition");
    return {Unlogged{}, fields.vec3("startPosition"), end};
}

std::string Move::serialize() const {
    return detail::JsonWriter{}
        .field("commandType", static_cast<std::int64_t>(commandType))
        .field("endPosition", endPosition)
        .field("startPosition", startPosition)
        .finish();
}

std::optional<std::string> Move::replayProblem() const {
    if (auto problem = detail::checkPosition("endPosition", endPosition)) return problem;
    return detail::checkPosition("startPosition", startPosition);
}

}  // namespace game
