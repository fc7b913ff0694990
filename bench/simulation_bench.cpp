// The simulation's costs: simulateStart on boards of 10, 50 and 200 components (from the call
// to every circuit solved and every component reacted), and a frame of electrons.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/app_log.h"
#include "game/editor/testing/board_fixture.h"
#include "game/electrons/electron_hider.h"
#include "game/simulation/simulation_handler.h"
#include "game/simulation/testing/random_boards.h"
#include "game/solver/ngspice_solver.h"
#include "simulation_rig.h"

namespace {

using engine::Vec3;
using game::ElementType;

Vec3 b(int x, int y) {
    return bench::block(x, y);
}

using Rig = bench::SimulationRig<>;

// Times simulateStart alone (the stop between runs is not counted) and reports the board's size.
void measureStarts(benchmark::State& state, Rig& rig) {
    for (auto _ : state) {
        rig.handler.simulateStart();
        state.PauseTiming();
        rig.handler.simulateStop();
        state.ResumeTiming();
    }
    std::size_t routes = 0;
    for (const game::SolvedCircuit& circuit : rig.handler.circuits())
        routes += circuit.paths.size();
    state.counters["components"] = static_cast<double>(rig.bench.elements().elements.size());
    state.counters["routes"] = static_cast<double>(routes);
    state.counters["circuits"] = static_cast<double>(rig.handler.circuits().size());
}

// Groups of one battery and four parallel resistors, side by side: 2, 10, 40 and 300 circuits.
void BM_SimulateStartSeparateCircuits(benchmark::State& state) {
    Rig rig;
    const int components = static_cast<int>(state.range(0));
    for (int group = 0; group < components / 5; ++group) {
        rig.parallelGroup(4 + 5 * (group % 38), 2 + 22 * (group / 38), 4);
    }
    measureStarts(state, rig);
}
BENCHMARK(BM_SimulateStartSeparateCircuits)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1500)  // the most elements a board takes
    ->Unit(benchmark::kMillisecond);

// One battery driving every other component in a single series chain that snakes across the
// board, 24 resistors to a row: one circuit, one long loop.
void BM_SimulateStartOneCircuit(benchmark::State& state) {
    Rig rig;
    const int resistors = static_cast<int>(state.range(0)) - 1;
    const int perRow = 24;
    rig.bench.placeElement(ElementType::BATTERY_9V, b(2, 1));  // + (3, 1), - (1, 1)
    // Components first: a terminal may not be placed onto a wire's end.
    std::vector<std::pair<Vec3, Vec3>> wires{{b(3, 1), b(3, 4)}};
    Vec3 chainEnd{};
    for (int i = 0; i < resistors; ++i) {
        const int row = i / perRow, slot = i % perRow;
        const bool rightward = row % 2 == 0;
        const int y = 4 + 4 * row;
        const int x = 4 + 4 * (rightward ? slot : perRow - 1 - slot);
        rig.bench.placeElement(ElementType::RESISTOR, b(x, y));
        const int entry = rightward ? x - 1 : x + 1, exit = rightward ? x + 1 : x - 1;
        if (slot > 0) wires.push_back({b(rightward ? entry - 2 : entry + 2, y), b(entry, y)});
        if (slot == 0 && row > 0) wires.push_back({b(entry, y - 4), b(entry, y)});
        chainEnd = b(exit, y);
    }
    for (const auto& [from, to] : wires) rig.bench.drawWire(from, to);
    const int endX = static_cast<int>(chainEnd.x), endY = static_cast<int>(chainEnd.y);
    rig.bench.drawWire(b(endX, endY), b(99, endY));
    rig.bench.drawWire(b(99, endY), b(99, 0));
    rig.bench.drawWire(b(99, 0), b(1, 0));
    rig.bench.drawWire(b(1, 0), b(1, 1));
    measureStarts(state, rig);
}
BENCHMARK(BM_SimulateStartOneCircuit)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// One battery with every other component in parallel across it: one circuit, a loop each.
// (A column of 49 fills the board's height.)
void BM_SimulateStartParallelBank(benchmark::State& state) {
    Rig rig;
    rig.parallelGroup(4, 1, static_cast<int>(state.range(0)) - 1);
    measureStarts(state, rig);
}
BENCHMARK(BM_SimulateStartParallelBank)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One frame of electron motion with the per-run maximum of electrons moving, spread over
// loops across the board, each loop passing a hider area (what a huge board costs each frame
// once its electrons run).
void BM_ElectronFrame(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    engine::Scene scene;
    game::ElectronParent electrons(scene);
    game::PathList loops;
    std::vector<std::unique_ptr<game::ElectronHider>> hiders;
    for (int i = 0; i < 100; ++i) {
        const float x = 2.0f * static_cast<float>(i % 50), y = 100.0f * static_cast<float>(i / 50);
        hiders.push_back(std::make_unique<game::ElectronHider>(
            scene, electrons, engine::BoxShape{{x + 1, y + 50}, {0.5f, 1.5f}}));
        game::Path loop;
        loop.positionPath = {
            {x, y, 0}, {x + 1, y, 0}, {x + 1, y + 99, 0}, {x, y + 99, 0}, {x, y + 1, 0}};
        loop.amps = 0.01;
        loops.push_back(loop);
    }
    electrons.initPathsAsync(loops);
    scene.advanceSeconds(1.1);
    for (auto _ : state) scene.step();
    state.counters["electrons"] = static_cast<double>(electrons.activeElectrons().size());
    state.counters["hiders"] = static_cast<double>(hiders.size());
}
BENCHMARK(BM_ElectronFrame)->Unit(benchmark::kMillisecond);

}  // namespace
