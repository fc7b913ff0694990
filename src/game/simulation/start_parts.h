#pragma once
// The parts of one start by element id: the element each id names and what the start's solve
// found for it. One sorted list, made once per start, rather than a map per question.
#include <cstddef>
#include <vector>

#include "game/circuit/circuit_solve.h"
#include "game/common/board_handles.h"

namespace game {

class StartParts {
  public:
    void clear();
    // While the start gathers its parts; the first part of an id is the one kept.
    void add(int elementId, ElementHandle element);
    // Once every part is added, before any look-up.
    void index();
    // A solve found for the part with that id; the first given for an id stays.
    void solved(const PartSolve& part);

    // Null when no part of the start has that id.
    ElementHandle handleOf(int elementId) const;
    // Null for a part in no solved circuit.
    const PartSolve* partSolve(int elementId) const;

  private:
    struct Part {
        int id = 0;
        ElementHandle element;
        const PartSolve* solve = nullptr;
    };
    std::vector<Part> parts_;
};

}  // namespace game
