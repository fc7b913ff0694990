#pragma once
// Internal to the solver: the SPICE netlist and sweep command for a circuit, and where each
// read-out finds its value among the solver's vectors. Also used to hand the same netlist to
// ngspice's command-line program for comparison.
#include <string>
#include <vector>

#include "game/solver/dc_sweep.h"
#include "game/solver/solver_circuit.h"

namespace game::netlist {

// A read-out is the vector `plus` minus the vector `minus`; an empty name stands for ground.
struct ExportSource {
    std::string plus;
    std::string minus;
};

struct Netlist {
    std::vector<std::string> lines;  // title first, ".end" last
    std::string sweepCommand;        // e.g. "dc v106 9 9 1"
    std::vector<ExportSource> exports;
    std::string error;  // set when the circuit cannot be written
};

Netlist build(const SolverCircuit& circuit, const DCSweep& sweep);

// The netlist as a file for `ngspice -b`: the sweep as a .dc card and every read-out printed.
std::string batchDeck(const Netlist& netlist);

}  // namespace game::netlist
