// What a simulation start costs beside ngspice's own work on the same netlists: each start's
// netlists are recorded, then starts and ngspice's own cycle on those netlists (clean up, load,
// solve, read every value) are timed alternately, so the ratio is not skewed by what else the
// machine runs. Boards of 10, 61, 200 and 1,000 parts in circuits of five; a 20 × 20 grid of
// resistors; 300 batteries in parallel. The counter start_over_ngspice is the ratio, and
// start_ms the start's own time, of which solver_ms went to the solver's runs; peak_rss_kB shows
// memory with the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "game/editor/testing/board_fixture.h"
#include "game/simulation/simulation_handler.h"
#include "game/solver/netlist.h"
#include "game/solver/ngspice_library.h"
#include "game/solver/ngspice_solver.h"
#include "simulation_rig.h"

namespace {

using engine::Vec3;
using game::ElementType;

Vec3 b(int x, int y) {
    return bench::block(x, y);
}

// The real solver, keeping the netlist of every circuit it is given while recording (only then:
// the timed starts must not pay for writing a second netlist), and how long the runs took.
struct RecordingSolver final : game::Solver {
    game::NgspiceSolver real;
    bool recording = true;
    std::vector<game::netlist::Netlist> decks;
    std::chrono::steady_clock::duration running{};
    game::SolveStatus run(const game::SolverCircuit& circuit, game::DCSweep& sweep) override {
        if (recording) decks.push_back(game::netlist::build(circuit, sweep));
        const auto began = std::chrono::steady_clock::now();
        game::SolveStatus status = real.run(circuit, sweep);
        running += std::chrono::steady_clock::now() - began;
        return status;
    }
};

double peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
}

using Rig = bench::SimulationRig<RecordingSolver>;

void measure(benchmark::State& state, Rig& rig) {
    game::NgspiceLibrary& library = game::NgspiceLibrary::process();
    rig.handler.simulateStart();
    rig.handler.simulateStop();
    rig.solver.recording = false;
    if (!library.ensureLoaded() || rig.solver.decks.empty()) {
        state.SkipWithError("nothing for ngspice to solve");
        return;
    }
    const std::vector<game::netlist::Netlist> decks = rig.solver.decks;
    using Clock = std::chrono::steady_clock;
    Clock::duration start{}, own{};
    rig.solver.running = {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.handler.simulateStart();
        const auto t1 = Clock::now();
        state.PauseTiming();
        rig.handler.simulateStop();
        state.ResumeTiming();
        const auto t2 = Clock::now();
        for (const game::netlist::Netlist& deck : decks) bench::ngspiceCycle(library, deck);
        own += Clock::now() - t2;
        start += t1 - t0;
    }
    std::size_t routes = 0;
    for (const game::SolvedCircuit& circuit : rig.handler.circuits())
        routes += circuit.paths.size();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["start_over_ngspice"] =
        std::chrono::duration<double>(start).count() / std::chrono::duration<double>(own).count();
    state.counters["start_ms"] =
        std::chrono::duration<double, std::milli>(start).count() / iterations;
    state.counters["ngspice_ms"] =
        std::chrono::duration<double, std::milli>(own).count() / iterations;
    // Of the start, the solver's runs: the netlists written and solved, the values read.
    state.counters["solver_ms"] =
        std::chrono::duration<double, std::milli>(rig.solver.running).count() / iterations;
    state.counters["parts"] = static_cast<double>(rig.bench.elements().elements.size());
    state.counters["circuits"] = static_cast<double>(decks.size());
    state.counters["routes"] = static_cast<double>(routes);
    state.counters["peak_rss_kB"] = peakResidentKilobytes();
}

// Circuits of a battery and four parallel resistors side by side; a part left over sits alone.
void BM_StartOverNgspice(benchmark::State& state) {
    Rig rig;
    const int parts = static_cast<int>(state.range(0));
    for (int group = 0; group < parts / 5; ++group)
        rig.parallelGroup(4 + 5 * (group % 38), 2 + 22 * (group / 38), 4);
    for (int left = 0; left < parts % 5; ++left)
        rig.bench.placeElement(ElementType::RESISTOR, b(4 + 5 * left, 195));
    measure(state, rig);
}
BENCHMARK(BM_StartOverNgspice)
    ->Arg(10)
    ->Arg(61)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// A mesh of n × n nodes six blocks apart, each joined to its right and upper neighbours by a
// resistor, with a battery from the lower-left node to the upper-right one.
void BM_StartResistorGrid(benchmark::State& state) {
    Rig rig;
    const int n = static_cast<int>(state.range(0));
    const int x0 = 6, y0 = 8;
    const auto node = [&](int i, int j) { return b(x0 + 6 * i, y0 + 6 * j); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int x = x0 + 6 * i, y = y0 + 6 * j;
            if (i + 1 < n) rig.bench.placeElement(ElementType::RESISTOR, b(x + 3, y));
            if (j + 1 < n) rig.bench.placeElement(ElementType::RESISTOR, b(x, y + 3));
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int x = x0 + 6 * i, y = y0 + 6 * j;
            if (i + 1 < n) {
                rig.bench.drawWire(node(i, j), b(x + 2, y));
                rig.bench.drawWire(b(x + 4, y), node(i + 1, j));
            }
            if (j + 1 < n) {
                // Up one, left one, up to the lying resistor's left end; from its right end up
                // two, left one, up to the next node.
                rig.bench.drawWire(node(i, j), b(x, y + 1));
                rig.bench.drawWire(b(x, y + 1), b(x - 1, y + 1));
                rig.bench.drawWire(b(x - 1, y + 1), b(x - 1, y + 3));
                rig.bench.drawWire(b(x + 1, y + 3), b(x + 1, y + 5));
                rig.bench.drawWire(b(x + 1, y + 5), b(x, y + 5));
                rig.bench.drawWire(b(x, y + 5), node(i, j + 1));
            }
        }
    }
    // The battery below the grid: + (x0 + 1, 2) up the left side to the first node, − (x0 - 1,
    // 2) round to the last node.
    rig.bench.placeElement(ElementType::BATTERY_9V, b(x0, 2));
    rig.bench.drawWire(b(x0 + 1, 2), b(x0 + 1, 4));
    rig.bench.drawWire(b(x0 + 1, 4), b(x0 - 3, 4));
    rig.bench.drawWire(b(x0 - 3, 4), b(x0 - 3, y0));
    rig.bench.drawWire(b(x0 - 3, y0), node(0, 0));
    const int top = y0 + 6 * (n - 1) + 2;
    const int right = x0 + 6 * (n - 1) + 2;
    rig.bench.drawWire(b(x0 - 1, 2), b(x0 - 1, 0));
    rig.bench.drawWire(b(x0 - 1, 0), b(right, 0));
    rig.bench.drawWire(b(right, 0), b(right, top));
    rig.bench.drawWire(b(right, top), b(right - 2, top));
    rig.bench.drawWire(b(right - 2, top), node(n - 1, n - 1));
    measure(state, rig);
}
BENCHMARK(BM_StartResistorGrid)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond);

// Columns of batteries, their + ends on one rail and their − ends on another, feeding one
// resistor.
void BM_StartParallelBatteries(benchmark::State& state) {
    Rig rig;
    const int batteries = static_cast<int>(state.range(0));
    const int perColumn = 43;
    const int columns = (batteries + perColumn - 1) / perColumn;
    const int plusTop = 2 + 4 * perColumn;
    for (int c = 0; c < columns; ++c) {
        const int x = 6 + 6 * c;
        const int count = std::min(perColumn, batteries - c * perColumn);
        for (int k = 0; k < count; ++k) {
            rig.bench.placeElement(ElementType::BATTERY_9V, b(x, 2 + 4 * k));
            if (k > 0) {
                rig.bench.drawWire(b(x + 1, 2 + 4 * (k - 1)), b(x + 1, 2 + 4 * k));
                rig.bench.drawWire(b(x - 1, 2 + 4 * (k - 1)), b(x - 1, 2 + 4 * k));
            }
        }
        rig.bench.drawWire(b(x + 1, 2 + 4 * (count - 1)), b(x + 1, plusTop));
        rig.bench.drawWire(b(x - 1, 2), b(x - 1, 0));
        if (c > 0) {
            rig.bench.drawWire(b(x - 5, plusTop), b(x + 1, plusTop));
            rig.bench.drawWire(b(x - 7, 0), b(x - 1, 0));
        }
    }
    // The load above the + rail's start: + rail up to its right end, its left end down the far
    // left and along the bottom to the − rail.
    rig.bench.placeElement(ElementType::RESISTOR, b(6, plusTop + 4));
    rig.bench.drawWire(b(7, plusTop), b(7, plusTop + 4));
    rig.bench.drawWire(b(5, plusTop + 4), b(2, plusTop + 4));
    rig.bench.drawWire(b(2, plusTop + 4), b(2, 0));
    rig.bench.drawWire(b(2, 0), b(5, 0));
    measure(state, rig);
}
BENCHMARK(BM_StartParallelBatteries)->Arg(300)->Unit(benchmark::kMillisecond);

// Starts one after another with no frame between them: the hundredth costs what the first did.
void BM_StartsInALoop(benchmark::State& state) {
    Rig rig;
    for (int group = 0; group < 12; ++group) rig.parallelGroup(4 + 5 * group, 2, 4);
    for (auto _ : state) {
        rig.handler.simulateStop();
        rig.handler.simulateStart();
    }
    state.counters["parts"] = static_cast<double>(rig.bench.elements().elements.size());
}
BENCHMARK(BM_StartsInALoop)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartsInALoop)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
