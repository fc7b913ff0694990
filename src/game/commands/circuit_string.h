#pragma once
// The circuit command string, the only stored form of a board: one item per command, oldest
// first, joined by "|"; each item is the command's type name, "#", and its JSON.
//   DRAW#{"commandType":0,...}|ADD_ELEMENT#{"commandType":2,...}
// Inside JSON strings "|" and "#" are written as \u007c and \u0023, so text fields survive.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/commands/command.h"

namespace game {

// The command's compact JSON: "commandType" first, then its fields in stored order.
std::string commandJson(const Command& command);
std::string circuitItem(const Command& command);

template <class Commands>
std::string writeCircuitString(const Commands& commands) {
    std::string text;
    bool first = true;
    for (const Command& command : commands) {
        if (!first) text += '|';
        first = false;
        text += circuitItem(command);
    }
    return text;
}

// Limits on a circuit string that comes from outside the player's own board (a file handed to
// the command-line tool, a level from the cloud). The board itself is bounded, but cutting a net
// still gives both sides ids of their own, which visits the whole net: a string that spends its
// items cutting and rejoining a long chain costs items times chain. At 8,000 items that takes
// under a second to rebuild; twice as many take about three. Far beyond any board a player draws.
inline constexpr std::size_t kMaxCircuitBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxCircuitItems = 8000;
// Why the string is past a limit; none when it is within both.
std::optional<std::string> circuitSizeProblem(std::string_view text);

// Every piece between "|", empty ones included, so piece numbers match the stored text.
std::vector<std::string_view> splitCircuitString(std::string_view text);

struct CircuitItemRead {
    // None when the item was empty (skipped silently) or damaged.
    std::optional<Command> command;
    // Why a damaged item cannot be replayed; empty otherwise.
    std::string problem;
};

// The class is chosen by the name before "#", never by the "commandType" inside the JSON.
// A damaged item (no "#", an unknown name or VALUE, JSON that does not parse, a field of the
// wrong kind, or a value the game could not have recorded) yields a problem, never a command.
CircuitItemRead readCircuitItem(std::string_view piece);

}  // namespace game
