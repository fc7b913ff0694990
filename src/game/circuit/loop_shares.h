#pragma once
// How the solved current of a circuit divides over its kept loops, so that the electrons in every
// branch move at a speed that follows the branch's current.
#include <vector>

namespace game {

struct LoopPart {
    int id = 0;
    double current = 0;  // the part's solved current, as a magnitude
};

// One share per loop, summing to 1 (none for no loops). Each loop carries a part of every
// current it passes, and the parts a branch's loops carry add up to that branch's current.
std::vector<double> loopShares(const std::vector<std::vector<LoopPart>>& loops);

}  // namespace game
