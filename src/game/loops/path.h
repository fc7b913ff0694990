#pragma once
// One route of a battery's current: the board nodes it passes, from the battery's positive
// terminal to its negative terminal inclusive, the components it passes, and its current.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/vec.h"

namespace game {

struct Path {
    std::vector<std::int32_t> idPath;      // net id (nodeId) of each node
    std::vector<std::int32_t> initIdPath;  // the node's own id (initNodeId), same order
    std::vector<engine::Vec3> positionPath;
    // Components in the order the current passes them; the route's own battery is not listed.
    std::vector<std::int32_t> elementPath;
    // For each entry of elementPath, the index in the route of the node the component was
    // entered at; the route's next node is where it was left.
    std::vector<std::int32_t> elementEntries;
    // The battery the route leaves and returns to.
    std::int32_t batteryId = 0;
    // The current the route carries, and its share of all its circuit's routes carry.
    double amps = 0;
    double relativePower = 0;

    // Multi-line text for the log.
    std::string text() const;
};

using PathList = std::vector<Path>;

}  // namespace game
