#pragma once
// The nodes that wires join into one electrical net, and the id they share. Nodes read their
// net's id, so renaming a net is one store and joining two nets moves only the smaller one.
#include <cstdint>
#include <vector>

#include "game/common/board_handles.h"

namespace game {

struct Net {
    std::int32_t id = 1;
    std::vector<NodeHandle> members;  // live nodes only; a destroyed node leaves at once
};

}  // namespace game
