#pragma once
// The kinds of command. Names and numbers are both stored: the name labels each item of a
// circuit command string, the number is the item's "commandType".
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class CommandType : std::int32_t {
    DRAW = 0,
    DELETE = 1,
    ADD_ELEMENT = 2,
    MOVE = 3,
    VALUE = 4,  // reserved: no command has it, and stored items that name it are refused
    ROTATE = 5,
    UPDATE_RESISTANCE = 6,
    UPDATE_LED = 7,
    UPDATE_LEVEL_ID = 8,
};

std::string_view commandTypeName(CommandType type);
// Exact, case-sensitive match against the names above.
std::optional<CommandType> commandTypeFromName(std::string_view name);

}  // namespace game
