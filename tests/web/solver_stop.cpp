// The page's solver after ngspice's controlled exit. Linked in, ngspice cannot be unloaded, and
// started again in place it crashes the page; so the next run must fail with a message the
// player can act on, and nothing may crash. Run with node by scripts/web test; exit code 0 when
// it behaves.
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
    const auto first = testing::solvePoint(solver, circuit, "100", 9, {"101"});
    NgspiceLibrary& library = NgspiceLibrary::process();
    library.command("quit");
    const bool exited = library.exited();
    const auto after = testing::solvePoint(solver, circuit, "100", 9, {"101"});
    const bool told =
        after.status.error == "the solver stopped; save and reload the page to simulate again";
    std::printf("solver stop: first run %s, ngspice exited %s, next run %s: %s\n",
                first.status.ok ? "solved" : "failed", exited ? "yes" : "no",
                after.status.ok ? "solved" : "failed", after.status.error.c_str());
    return first.status.ok && exited && !after.status.ok && told ? 0 : 1;
}
