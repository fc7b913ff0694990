#pragma once
// The game's DC solver on ngspice's shared library, run synchronously in the calling thread.
// ngspice's console output goes to the application log. Every NgspiceSolver drives the one
// library of the process, one run at a time.
#include "game/solver/solver.h"

namespace game {

class NgspiceSolver final : public Solver {
  public:
    [[nodiscard]] SolveStatus run(const SolverCircuit& circuit, DCSweep& sweep) override;
};

}  // namespace game
