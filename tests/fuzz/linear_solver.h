#pragma once
// A stand-in for ngspice where only speed matters: it refuses what the netlist writer refuses,
// then solves the circuit as a linear network. Every diode is either off (a leak of 1 nS) or on
// (a 0.7 V drop behind 10 Ω), whichever its own voltage and current agree with. Values obey
// Kirchhoff's laws and ngspice's signs, so the game's loop keeping and current shares see
// circuits like the real ones, at a fraction of the cost. Loops of ideal sources alone are
// refused, as ngspice aborts on them.
#include "game/solver/solver.h"

namespace fuzzing {

class LinearSolver final : public game::Solver {
  public:
    [[nodiscard]] game::SolveStatus run(const game::SolverCircuit& circuit,
                                        game::DCSweep& sweep) override;
};

}  // namespace fuzzing
