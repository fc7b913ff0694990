#pragma once
// How much one board holds. Far above any circuit a player builds (the largest shipped level
// has 7 parts and 16 wires); a board this full still rebuilds in about a tenth of a second and
// starts its simulation in about fifty milliseconds. It holds what the player places or draws;
// a stored circuit, or the history an undo replays, is rebuilt whole, however much it holds.
#include <cstddef>

namespace game {

struct BoardLimits {
    std::size_t maxElements = 1500;
    std::size_t maxWires = 10000;
};

}  // namespace game
