// The solver's costs: our full solve against ngspice driven directly on the same netlist, and
// whole circuits of growing size solved and split into routes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/app_log.h"
#include "game/circuit/circuit_solve.h"
#include "game/circuit/diode_models.h"
#include "game/cores/core_factory.h"
#include "game/solver/netlist.h"
#include "game/solver/ngspice_library.h"
#include "game/solver/ngspice_solver.h"
#include "simulation_rig.h"

namespace {

using namespace game;

// Resident memory in kB, to show that repeated solves do not grow it.
double residentKilobytes() {
    // The second field of statm is the resident size in pages, and the factor 4.0 takes a page as
    // 4 kB, so 2,500 pages give 10,000. If the file can't be read, resident stays 0 and so does
    // the result.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4.0;
}

// A battery feeding `branches` parallel branches of a resistor and a red LED.
SolverCircuit ledLadder(int branches) {
    // Node 1 is the battery's positive rail and node 0 the common return. Branch i gets its own
    // middle node i + 2, so two branches give nodes 2 and 3, resistors 1000 (330 ohms) and 1001
    // (331 ohms), and diodes 2000 and 2001. The number ranges keep entity names distinct for fewer
    // than 1000 branches.
    SolverCircuit circuit;
    for (const DiodeModel& model : circuitDiodeModels()) circuit.add(model);
    circuit.add(VoltageSourceEntity{"100", "1", "0", 9});
    for (int i = 0; i < branches; ++i) {
        const std::string node = std::to_string(i + 2);
        circuit.add(ResistorEntity{std::to_string(1000 + i), "1", node, 330.0f + i});
        circuit.add(DiodeEntity{std::to_string(2000 + i), node, "0", "redLed"});
    }
    return circuit;
}

DCSweep sweepReadingEverything(const SolverCircuit& circuit) {
    // Start and stop are both 9, so the sweep has a single point, at the battery's own voltage.
    DCSweep sweep("100", "100", 9, 9, 1);
    for (const SolverEntity& entity : circuit.entities()) {
        sweep.addExport(entityName(entity), "v");
        sweep.addExport(entityName(entity), "i");
    }
    return sweep;
}

bool ourSolve(NgspiceSolver& solver, const SolverCircuit& circuit) {
    DCSweep sweep = sweepReadingEverything(circuit);
    double sum = 0;
    // The named subscription has to live until run returns. It is declared after the sweep it
    // refers to, so it is destroyed first. Summing a value that is read back keeps the export path
    // part of the measured work.
    const engine::Subscription summing =
        sweep.exportedPoint.subscribe([&](double) { sum += sweep.exportAt(0).value; });
    const bool ok = solver.run(circuit, sweep).ok;
    benchmark::DoNotOptimize(sum);
    return ok;
}

void rawSolve(NgspiceLibrary& library, const netlist::Netlist& deck) {
    bench::ngspiceCycle(library, deck);
}

void BM_OurSolve(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const SolverCircuit circuit = ledLadder(static_cast<int>(state.range(0)));
    NgspiceSolver solver;
    // Read once the circuit and solver exist, so the counter shows what the solves add and not the
    // setup.
    const double before = residentKilobytes();
    for (auto _ : state) {
        if (!ourSolve(solver, circuit)) state.SkipWithError("solve failed");
    }
    state.counters["entities"] = static_cast<double>(circuit.entityCount());
    state.counters["rss_growth_kB"] = residentKilobytes() - before;
}
BENCHMARK(BM_OurSolve)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_RawNgspiceSolve(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const SolverCircuit circuit = ledLadder(static_cast<int>(state.range(0)));
    // The deck is built once, ahead of the loop, so the timing covers only ngspice's own cycle on
    // it.
    const netlist::Netlist deck = netlist::build(circuit, sweepReadingEverything(circuit));
    NgspiceLibrary& library = NgspiceLibrary::process();
    if (!library.ensureLoaded()) {
        state.SkipWithError("ngspice unavailable");
        return;
    }
    for (auto _ : state) rawSolve(library, deck);
}
BENCHMARK(BM_RawNgspiceSolve)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Both solves alternated in one loop, so the ratio is not skewed by what else the machine runs.
void BM_OursOverRaw(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const SolverCircuit circuit = ledLadder(static_cast<int>(state.range(0)));
    const netlist::Netlist deck = netlist::build(circuit, sweepReadingEverything(circuit));
    NgspiceSolver solver;
    NgspiceLibrary& library = NgspiceLibrary::process();
    if (!library.ensureLoaded()) {
        state.SkipWithError("ngspice unavailable");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, raw{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!ourSolve(solver, circuit)) state.SkipWithError("solve failed");
        // One clock reading ends our solve and starts the raw one. With t0 at 0, t1 at 120 and the
        // end at 220, ours grows by 120 and raw by 100, a ratio of 1.2. The benchmark's own time
        // covers both solves together, so the counter is the figure to read.
        const auto t1 = Clock::now();
        rawSolve(library, deck);
        raw += Clock::now() - t1;
        ours += t1 - t0;
    }
    state.counters["ours_over_raw"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_OursOverRaw)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

struct Owner : CoreOwner {
    explicit Owner(int elementId) : id(elementId) {}
    int id;
    int elementId() const override { return id; }
    bool isDualNode() const override { return true; }
    void setValueText(const std::string&) override {}
};

// A handle's index serves directly as its net number, so terminals that are given the same number
// are connected.
struct Nets : NetIds {
    int nodeIdOf(NodeHandle node) const override { return static_cast<int>(node.index); }
};

// A board of `components` components around one battery: branches of two resistors in series,
// solved and split into one route per branch.
void BM_CircuitSolve(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int components = static_cast<int>(state.range(0));
    Nets nets;
    // A deque keeps references to earlier owners valid as more are appended, which a growing
    // vector would not. Owners and nets are declared before the cores, so they also outlive them.
    std::deque<Owner> owners;
    std::vector<std::unique_ptr<CoreElement>> cores;
    auto make = [&](ElementType type, int id,
                    const std::vector<std::uint32_t>& at) -> CoreElement& {
        owners.emplace_back(id);
        std::vector<NodeHandle> terminals;
        for (std::uint32_t net : at) terminals.push_back(NodeHandle{net, 1});
        cores.push_back(makeCoreElement(type, terminals, owners.back(), nets));
        return *cores.back();
    };
    auto& battery = dynamic_cast<DCVoltageSourceCore&>(make(ElementType::BATTERY_9V, 100, {1, 2}));
    // For 10 components i runs from 0 to 4, making five branches with middle nets 3 to 7 and
    // resistors 101 to 110.
    for (int i = 0; 2 * i + 1 < components; ++i) {
        const auto mid = static_cast<std::uint32_t>(i + 3);
        make(ElementType::RESISTOR, 101 + 2 * i, {1, mid});
        make(ElementType::RESISTOR, 102 + 2 * i, {mid, 2});
    }
    std::vector<CoreElement*> parts;
    // Starts at 1 because the battery was made first and is passed to the solve separately.
    for (std::size_t i = 1; i < cores.size(); ++i) parts.push_back(cores[i].get());
    DCVoltageSourceCore* batteries[] = {&battery};
    NgspiceSolver solver;
    std::size_t routes = 0;
    for (auto _ : state) {
        const CircuitSolve solve = solveCircuit(batteries, parts, solver);
        if (!solve.solved()) state.SkipWithError("solve failed");
        routes = solve.routes.size();
        benchmark::DoNotOptimize(solve.routes.data());
    }
    // Counts the battery too, so an argument of 10 reports 11.
    state.counters["components"] = static_cast<double>(cores.size());
    state.counters["routes"] = static_cast<double>(routes);
}
BENCHMARK(BM_CircuitSolve)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
