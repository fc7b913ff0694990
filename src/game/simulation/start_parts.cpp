/*
 * Keeps a start's parts in one vector and finds them by binary search on id, so index() must run
 * after the last add() and before solved(), handleOf() or partSolve().
 */
#include "game/simulation/start_parts.h"

#include <algorithm>

namespace game {

namespace {

template <class Parts>
auto* findIn(Parts& parts, int elementId) {
    // Stops at the first id not below the wanted one: among 2, 5, 5 a search for 4 lands on a 5,
    // so the equality check below turns it into null.
    const auto it = std::lower_bound(parts.begin(), parts.end(), elementId,
                                     [](const auto& part, int id) { return part.id < id; });
    return it != parts.end() && it->id == elementId ? &*it : nullptr;
}

}  // namespace

void StartParts::clear() {
    parts_.clear();
}

void StartParts::add(int elementId, ElementHandle element) {
    parts_.push_back({elementId, element});
}

void StartParts::index() {
    // Stable, so of two parts with one id the one added first is found.
    std::stable_sort(parts_.begin(), parts_.end(),
                     [](const Part& a, const Part& b) { return a.id < b.id; });
}

void StartParts::solved(const PartSolve& part) {
    Part* found = findIn(parts_, part.core->getElementId());
    if (found && !found->solve) found->solve = &part;
}

ElementHandle StartParts::handleOf(int elementId) const {
    const Part* part = findIn(parts_, elementId);
    return part ? part->element : ElementHandle{};
}

const PartSolve* StartParts::partSolve(int elementId) const {
    const Part* part = findIn(parts_, elementId);
    return part ? part->solve : nullptr;
}

}  // namespace game
