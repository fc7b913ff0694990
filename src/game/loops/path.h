#pragma once
// One closed loop through a battery: the board nodes it passes, from the battery's positive
// terminal to its negative terminal inclusive, the components it enters, and its share of the
// circuit's resistive power.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vec.h"

namespace game {

struct Path {
    std::vector<std::int32_t> idPath;      // net id (nodeId) of each node
    std::vector<std::int32_t> initIdPath;  // the node's own id (initNodeId), same order
    std::vector<engine::Vec3> positionPath;
    // Components in the order the search entered them; the loop's own battery is never listed.
    std::vector<std::int32_t> elementPath;
    // For each entry of elementPath, the index in the route of the node the component was
    // entered at; the route's next node is where it was left.
    std::vector<std::int32_t> elementEntries;
    // The battery whose search found the loop.
    std::int32_t batteryId = 0;
    // Filled in by the circuit that keeps the loop; the electrons read it as a speed factor.
    double relativePower = 0;

    // Multi-line text for the log.
    std::string text() const;
};

using PathList = std::vector<Path>;

}  // namespace game
