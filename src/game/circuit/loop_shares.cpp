#include "game/circuit/loop_shares.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace game {

namespace {

double bottleneck(const std::vector<LoopPart>& loop) {
    double least = std::numeric_limits<double>::infinity();
    for (const LoopPart& part : loop) least = std::min(least, part.current);
    return loop.empty() ? 0 : least;
}

}  // namespace

// A flow decomposition by bottlenecks: loops take their current in order of their weakest part,
// each taking all that is still left on its weakest part and leaving the rest of every part it
// passes to the loops after it. Series-parallel boards come out exact this way: a branch's own
// loop is its narrowest, so it takes exactly the branch's current, and the shared series parts
// keep what the other branches need. A loop the others have left nothing for (a mesh can do
// that) still moves: it gets its weakest current split evenly over the loops through that part.
std::vector<double> loopShares(const std::vector<std::vector<LoopPart>>& loops) {
    std::vector<std::size_t> order(loops.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<double> least(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i) least[i] = bottleneck(loops[i]);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return least[a] < least[b]; });

    std::unordered_map<int, double> left;
    std::unordered_map<int, int> loopsThrough;
    for (const auto& loop : loops) {
        for (const LoopPart& part : loop) {
            left[part.id] = part.current;
            ++loopsThrough[part.id];
        }
    }
    std::vector<double> carried(loops.size(), 0);
    for (std::size_t i : order) {
        double take = std::numeric_limits<double>::infinity();
        for (const LoopPart& part : loops[i]) take = std::min(take, left[part.id]);
        if (loops[i].empty() || !(take > 0)) continue;
        carried[i] = take;
        for (const LoopPart& part : loops[i]) left[part.id] -= take;
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (carried[i] > 0 || loops[i].empty()) continue;
        const auto weakest = std::min_element(
            loops[i].begin(), loops[i].end(),
            [](const LoopPart& a, const LoopPart& b) { return a.current < b.current; });
        carried[i] = weakest->current / loopsThrough[weakest->id];
    }
    const double total = std::accumulate(carried.begin(), carried.end(), 0.0);
    std::vector<double> shares(loops.size());
    for (std::size_t i = 0; i < loops.size(); ++i) {
        shares[i] = total > 0 ? carried[i] / total : 1.0 / static_cast<double>(loops.size());
    }
    return shares;
}

}  // namespace game
