#pragma once
// The circuit command string, the only stored form of a board: one item per command, oldest
// first, joined by "|"; each item is the command's type name, "#", and its JSON.
//   DRAW#{"commandType":0,...}|ADD_ELEMENT#{"commandType":2,...}
// Inside JSON strings "|" and "#" are written as \u007c and \u0023, so text fields survive.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/commands/command.h"

namespace game {

std::string circuitItem(const Command& command);

template <class Commands>
std::string writeCircuitString(const Commands& commands) {
    std::string text;
    bool first = true;
    for (const auto& command : commands) {
        if (!first) text += '|';
        first = false;
        text += circuitItem(*command);
    }
    return text;
}

// Every piece between "|", empty ones included, so piece numbers match the stored text.
std::vector<std::string_view> splitCircuitString(std::string_view text);

struct CircuitItemRead {
    // Null when the item was empty (skipped silently) or damaged.
    std::shared_ptr<const Command> command;
    // Why a damaged item cannot be replayed; empty otherwise.
    std::string problem;
};

// The class is chosen by the name before "#", never by the "commandType" inside the JSON.
// A damaged item (no "#", an unknown name or VALUE, JSON that does not parse, a field of the
// wrong kind, or a value the game could not have recorded) yields a problem, never a command.
CircuitItemRead readCircuitItem(std::string_view piece);

}  // namespace game
