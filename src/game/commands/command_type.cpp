#include "game/commands/command_type.h"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, 9> kNames = {
    "DRAW",       "DELETE",         "ADD_ELEMENT", "MOVE", "VALUE", "ROTATE", "UPDATE_RESISTANCE",
    "UPDATE_LED", "UPDATE_LEVEL_ID"};

}  // namespace

std::string_view commandTypeName(CommandType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{"UNKNOWN"};
}

std::optional<CommandType> commandTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<CommandType>(i);
    }
    return std::nullopt;
}

}  // namespace game
