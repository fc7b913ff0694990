/*
 * Maps each CommandType to its stored name and back through one table, indexed by number in one
 * direction and searched by text in the other.
 */
#include "game/commands/command_type.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

using enum CommandType;

struct NamedType {
    CommandType type;
    std::string_view name;  // labels each item of a circuit command string
};

constexpr std::array<NamedType, 9> kNames = {{
    {DRAW, "DRAW"},
    {DELETE, "DELETE"},
    {ADD_ELEMENT, "ADD_ELEMENT"},
    {MOVE, "MOVE"},
    {VALUE, "VALUE"},
    {ROTATE, "ROTATE"},
    {UPDATE_RESISTANCE, "UPDATE_RESISTANCE"},
    {UPDATE_LED, "UPDATE_LED"},
    {UPDATE_LEVEL_ID, "UPDATE_LEVEL_ID"},
}};

constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (static_cast<std::size_t>(kNames[i].type) != i) return false;
    }
    return true;
}
// commandTypeName uses the enum's number as an index, so a misplaced row would label items with
// another command's name; this stops the build instead.
static_assert(inEnumerationOrder(), "one row per CommandType, in enumeration order");

}  // namespace

std::string_view commandTypeName(CommandType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative number converts to a huge index, so it also ends up as "UNKNOWN".
    return index < kNames.size() ? kNames[index].name : std::string_view{"UNKNOWN"};
}

std::optional<CommandType> commandTypeFromName(std::string_view name) {
    for (const NamedType& row : kNames) {
        if (row.name == name) return row.type;
    }
    return std::nullopt;
}

}  // namespace game
