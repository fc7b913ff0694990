#pragma once
// What the game asks of a DC solver. Runs are synchronous: every point of the sweep is solved
// and reported through the sweep's event before run() returns.
#include <string>

#include "game/solver/dc_sweep.h"
#include "game/solver/solver_circuit.h"

namespace game {

struct SolveStatus {
    bool ok = true;
    std::string error;

    static SolveStatus success() { return {}; }
    static SolveStatus failure(std::string message) { return {false, std::move(message)}; }
};

class Solver {
  public:
    virtual ~Solver() = default;
    // A circuit the solver refuses or cannot solve gives a failure, never a crash.
    [[nodiscard]] virtual SolveStatus run(const SolverCircuit& circuit, DCSweep& sweep) = 0;
};

}  // namespace game
