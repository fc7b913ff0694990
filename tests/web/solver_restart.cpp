// The page's solver after ngspice's controlled exit: the next run makes a fresh instance of
// ngspice's module and solves as before, however often ngspice exits. Run with node by
// scripts/web test; exit code 0 when it behaves.
#include <cmath>
#include <cstdio>

#include "../solver/solved_point.h"
#include "game/solver/ngspice_library.h"
#include "game/solver/ngspice_solver.h"

int main() {
    using namespace game;
    SolverCircuit circuit;
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    circuit.add(ResistorEntity{"101", "1", "0", 100});
    NgspiceSolver solver;
    NgspiceLibrary& library = NgspiceLibrary::process();
    bool behaved = true;
    for (int round = 0; round < 3; ++round) {
        const auto point = testing::solvePoint(solver, circuit, "100", 9, {"101"});
        const bool solved = point.status.ok && std::abs(point.byEntity.at("101").i - 0.09) < 1e-9;
        library.command("quit");
        const bool exited = library.exited();
        std::printf("solver restart %d: %s%s, then ngspice exited: %s\n", round,
                    solved ? "solved" : "failed: ", point.status.error.c_str(),
                    exited ? "yes" : "no");
        behaved = behaved && solved && exited;
    }
    return behaved ? 0 : 1;
}
