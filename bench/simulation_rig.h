#pragma once
// A headless board with the whole simulation attached, for the benchmarks, and ngspice's own
// cycle on a netlist to measure the simulation against.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app_log.h"
#include "game/editor/testing/board_fixture.h"
#include "game/simulation/simulation_handler.h"
#include "game/solver/netlist.h"
#include "game/solver/ngspice_library.h"
#include "game/solver/ngspice_solver.h"

namespace bench {

inline engine::Vec3 block(int x, int y) {
    return game::testing::BoardFixture::block(x, y);
}

template <class SolverKind = game::NgspiceSolver>
struct SimulationRig {
    SimulationRig() { engine::AppLog::setEnabled(false); }
    game::testing::BoardFixture bench;
    game::EffectController effects{bench.scene};
    game::ElectronParent electrons{bench.scene};
    game::ElementBehaviours behaviours{bench.board(), bench.elements(), {bench.scene, effects}};
    SolverKind solver;
    game::ValueText readout;
    game::SimulationHandler handler{
        {bench.scene, bench.board(), bench.elements(), behaviours, electrons, solver, readout}};

    // A battery at (x, y) with `resistors` resistors in parallel stacked above it, 4 rows apart.
    void parallelGroup(int x, int y, int resistors) {
        bench.placeElement(game::ElementType::BATTERY_9V, block(x, y));
        for (int i = 1; i <= resistors; ++i) {
            bench.placeElement(game::ElementType::RESISTOR, block(x, y + 4 * i));
            bench.drawWire(block(x + 1, y + 4 * (i - 1)), block(x + 1, y + 4 * i));
            bench.drawWire(block(x - 1, y + 4 * i), block(x - 1, y + 4 * (i - 1)));
        }
    }
};

// The same netlist straight through ngspice: clean up, load, run, copy every vector of the point.
inline void ngspiceCycle(game::NgspiceLibrary& library, const game::netlist::Netlist& deck) {
    std::vector<double> copied;
    library.setPointSink([&](const std::vector<std::string>&, const std::vector<double>& values) {
        copied = values;
    });
    library.command("remcirc");
    library.command("destroy all");
    library.releaseCommandMemory();
    library.loadCircuit(deck.lines);
    library.command(deck.sweepCommand.c_str());
    library.setPointSink(nullptr);
    benchmark::DoNotOptimize(copied.data());
}

}  // namespace bench
