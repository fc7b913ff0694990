/*
 * Keeps one table row per command kind and answers lookups from it, by number or by name; the same
 * table is handed out through commandKinds(). The row order is checked at compile time, because
 * the lookup by number uses the type as an index.
 */
#include "game/commands/command_type.h"

#include <array>

#include "game/commands/actions/add_element.h"
#include "game/commands/actions/delete.h"
#include "game/commands/actions/draw.h"
#include "game/commands/actions/move.h"
#include "game/commands/actions/rotate.h"
#include "game/commands/actions/update_led.h"
#include "game/commands/actions/update_level_id.h"
#include "game/commands/actions/update_resistance.h"
#include "game/commands/command_kinds.h"

namespace game {
namespace {

template <class Concrete>
std::shared_ptr<const Command> readAs(detail::FieldReader& fields) {
    return std::make_shared<Concrete>(Concrete::read(fields));
}

using enum CommandType;

constexpr std::array<CommandKind, 9> kKinds = {{
    {DRAW, "DRAW", &readAs<Draw>},
    {DELETE, "DELETE", &readAs<Delete>},
    {ADD_ELEMENT, "ADD_ELEMENT", &readAs<AddElement>},
    {MOVE, "MOVE", &readAs<Move>},
    {VALUE, "VALUE", nullptr},
    {ROTATE, "ROTATE", &readAs<Rotate>},
    {UPDATE_RESISTANCE, "UPDATE_RESISTANCE", &readAs<UpdateResistance>},
    {UPDATE_LED, "UPDATE_LED", &readAs<UpdateLED>},
    {UPDATE_LEVEL_ID, "UPDATE_LEVEL_ID", &readAs<UpdateLevelId>},
}};

// Also catches an array size raised without a new row: the empty tenth row would hold type 0 at
// index 9.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].type) != i) return false;
    }
    return true;
}
static_assert(inEnumerationOrder(), "one row per CommandType, in enumeration order");

}  // namespace

std::span<const CommandKind> commandKinds() {
    return kKinds;
}

std::string_view commandTypeName(CommandType type) {
    // A negative type turns into a huge index here, so the one comparison below covers it too.
    const auto index = static_cast<std::size_t>(type);
    return index < kKinds.size() ? kKinds[index].name : std::string_view{"UNKNOWN"};
}

// "VALUE" is found like the other names, so a caller must check that row's read for null before
// calling it.
std::optional<CommandType> commandTypeFromName(std::string_view name) {
    for (const CommandKind& kind : kKinds) {
        if (kind.name == name) return kind.type;
    }
    return std::nullopt;
}

}  // namespace game
