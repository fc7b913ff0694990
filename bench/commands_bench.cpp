// Undo, redo and rebuild headless: the wall time of the replay and the game frames stepped until
// it is done (each frame the game shows the loading overlay and steps at most 60 of them). All
// three replay every command they need, so their wall time should grow linearly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "game/commands/circuit_string.h"
#include "game/history/testing/handler_rig.h"
#include "game/session/game_session.h"
#include "mixed_circuit.h"
#include "wide_net_circuit.h"

namespace {

using namespace game;
using bench::mixedCircuit;
using game::testing::HandlerRig;

// Steps frames until the replay is done; answers how many it took.
std::uint64_t settleFrames(HandlerRig& rig) {
    const std::uint64_t before = rig.board.scene.clock().frameCount();
    rig.settle(1000000);
    return rig.board.scene.clock().frameCount() - before;
}

bool rebuildAll(HandlerRig& rig, const std::string& circuit, benchmark::State& state,
                std::uint64_t& frames) {
    rig.handler.buildCircuitDelayed(circuit, 0);
    frames = settleFrames(rig);
    if (rig.handler.serializeCircuit() != circuit) {
        state.SkipWithError("the board did not record every command of the circuit");
        return false;
    }
    return true;
}

void report(benchmark::State& state, int count, std::uint64_t frames, const char* label) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["frames"] = static_cast<double>(frames);
    state.SetLabel(label);
    engine::AppLog::setEnabled(true);
}

void BM_RebuildCircuit(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (!rebuildAll(rig, circuit, state, frames)) break;
    }
    report(state, count, frames, "rebuild a string of N commands");
}
BENCHMARK(BM_RebuildCircuit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Arg 1 times the undo of the newest of N commands, arg 0 its redo.
void BM_UndoRedo(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const bool timeUndo = state.range(1) != 0;
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    std::uint64_t frames = 0;
    if (!rebuildAll(rig, circuit, state, frames)) return;
    for (auto _ : state) {
        if (!timeUndo) state.PauseTiming();
        rig.undoAction.raise();
        const std::uint64_t undoFrames = settleFrames(rig);
        if (timeUndo) {
            state.PauseTiming();
        } else {
            state.ResumeTiming();
        }
        rig.redoAction.raise();
        const std::uint64_t redoFrames = settleFrames(rig);
        if (!timeUndo) state.PauseTiming();
        frames = timeUndo ? undoFrames : redoFrames;
        if (rig.handler.commands().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("undo and redo did not restore the history");
            break;
        }
        state.ResumeTiming();
    }
    report(state, count, frames, timeUndo ? "undo of N commands" : "redo after an undo");
}
BENCHMARK(BM_UndoRedo)
    ->ArgsProduct({{100, 1000, 5000}, {1, 0}})
    ->ArgNames({"N", "undo"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);  // the untimed half of each round may cost far more than the timed one

// Saving and the unsaved-changes check write the whole history each time.
void BM_SerializeCircuit(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    std::uint64_t frames = 0;
    if (!rebuildAll(rig, circuit, state, frames)) return;
    for (auto _ : state) benchmark::DoNotOptimize(rig.handler.serializeCircuit());
    state.SetItemsProcessed(state.iterations() * count);
    engine::AppLog::setEnabled(true);
}
BENCHMARK(BM_SerializeCircuit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Rebuilding a large random board whose terminals mostly share one net (components, wires):
// the cost of joining nets as a board grows.
void BM_RebuildWideNet(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int components = static_cast<int>(state.range(0));
    const int wires = static_cast<int>(state.range(1));
    const std::string circuit = bench::wideNetCircuit(components, wires, 7);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<HandlerRig>();
        state.ResumeTiming();
        rig->handler.buildCircuitDelayed(circuit, 0);
        frames = settleFrames(*rig);
        state.PauseTiming();
        state.counters["wires"] = static_cast<double>(rig->board.board().liveWireCount());
        state.counters["nodes"] = static_cast<double>(rig->board.board().liveNodeCount());
        rig.reset();
        state.ResumeTiming();
    }
    report(state, components + wires, frames, "rebuild a random board");
}
BENCHMARK(BM_RebuildWideNet)
    ->Args({400, 4000})
    ->Args({800, 8000})
    ->Args({1600, 16000})
    ->Args({1500, 2500})  // about the most elements and wires a board takes
    ->ArgNames({"parts", "wires"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The string bound's worst case: the items of an 8,000-item string spent on cutting and
// rejoining a long chain (chain wires, cut-and-rejoin cycles).
void BM_RebuildCutAndRejoin(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int chain = static_cast<int>(state.range(0));
    const int cycles = static_cast<int>(state.range(1));
    const std::string circuit = bench::cutAndRejoinCircuit(chain, cycles);
    HandlerRig rig;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (!rebuildAll(rig, circuit, state, frames)) break;
    }
    report(state, chain + 2 * cycles, frames, "cut and rejoin a chain");
}
BENCHMARK(BM_RebuildCutAndRejoin)
    ->Args({4000, 2000})
    ->Args({6000, 1000})
    ->Args({8000, 4000})  // twice the items a string may have
    ->ArgNames({"chain", "cycles"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

// Undo in the whole session, whose parts carry their behaviours: each replayed command must cost
// the same whatever the board already holds, so the undo of 10,000 commands should take at most
// ten times the undo of 1,000.
void BM_UndoInSession(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count, 2);
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("voltwork-undo-bench-" + std::to_string(getpid()));
    engine::setPersistentDataPath(dataDir);
    GameSession session;
    session.openBoardAtOnce();
    const auto settle = [&] {
        session.scene.advanceUntil([&] { return !session.replaying(); }, 1000000);
    };
    session.loadCircuit(circuit);
    settle();
    if (session.commands.serializeCircuit() != circuit) {
        state.SkipWithError("the board did not record every command of the circuit");
        return;
    }
    for (auto _ : state) {
        session.toolbox.undoAction.raise();
        settle();
        state.PauseTiming();
        session.toolbox.redoAction.raise();
        settle();
        if (session.commands.commands().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("undo and redo did not restore the history");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["parts"] =
        static_cast<double>(session.controller.elementsParent().elements.size());
    engine::AppLog::setEnabled(true);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_UndoInSession)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("N")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
