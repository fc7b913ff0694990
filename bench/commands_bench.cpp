// Undo and rebuild run headless, frame after frame, as the game fast-forwards them under the
// loading overlay. Both replay every command, so their wall time should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app_log.h"
#include "game/commands/actions/add_element.h"
#include "game/commands/actions/delete.h"
#include "game/commands/actions/draw.h"
#include "game/commands/actions/move.h"
#include "game/commands/actions/update_resistance.h"
#include "game/commands/circuit_string.h"
#include "game/commands/testing/handler_rig.h"

namespace {

using engine::Vec3;
using namespace game;
using game::testing::BoardFixture;
using game::testing::HandlerRig;

Vec3 block(int x, int y) {
    return BoardFixture::block(x, y);
}

// A mixed circuit the board accepts in full: per cell a resistor with its value set, a wire
// from its right terminal whose free end is moved, and a second wire that is drawn and deleted.
std::string mixedCircuit(int commandCount) {
    std::vector<std::shared_ptr<const Command>> commands;
    for (int cell = 0; static_cast<int>(commands.size()) < commandCount; ++cell) {
        const int x = 2 + (cell % 33) * 6;
        const int y = 1 + (cell / 33) * 5;
        commands.push_back(std::make_shared<AddElement>(block(x, y), ElementType::RESISTOR));
        commands.push_back(std::make_shared<UpdateResistance>(block(x, y), 4700.0f));
        commands.push_back(std::make_shared<Draw>(block(x + 1, y), block(x + 1, y + 2)));
        commands.push_back(std::make_shared<Move>(block(x + 1, y + 2), block(x + 2, y + 2)));
        commands.push_back(std::make_shared<Draw>(block(x - 1, y + 2), block(x - 1, y + 3)));
        commands.push_back(
            std::make_shared<Delete>(Vec3{block(x - 1, y + 2).x, block(x - 1, y + 2).y + 0.5f, 0}));
    }
    commands.resize(static_cast<std::size_t>(commandCount));
    return writeCircuitString(commands);
}

bool rebuildAll(HandlerRig& rig, const std::string& circuit, benchmark::State& state) {
    rig.handler.buildCircuitDelayed(circuit, 0);
    if (!rig.settle(1000000) || rig.handler.serializeCircuit() != circuit) {
        state.SkipWithError("the board did not record every command of the circuit");
        return false;
    }
    return true;
}

void BM_RebuildCircuit(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    for (auto _ : state) {
        if (!rebuildAll(rig, circuit, state)) break;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("wall time to rebuild a string of N commands");
    engine::AppLog::setEnabled(true);
}
BENCHMARK(BM_RebuildCircuit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_UndoOnce(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    if (!rebuildAll(rig, circuit, state)) return;
    for (auto _ : state) {
        rig.undoAction.raise();
        rig.settle(1000000);
        state.PauseTiming();
        rig.redoAction.raise();
        rig.settle(1000000);
        if (rig.handler.commands().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("undo and redo did not restore the history");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("wall time to undo the newest of N commands");
    engine::AppLog::setEnabled(true);
}
BENCHMARK(BM_UndoOnce)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Saving and the unsaved-changes check write the whole history each time.
void BM_SerializeCircuit(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const std::string circuit = mixedCircuit(count);
    HandlerRig rig;
    if (!rebuildAll(rig, circuit, state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(rig.handler.serializeCircuit());
    state.SetItemsProcessed(state.iterations() * count);
    engine::AppLog::setEnabled(true);
}
BENCHMARK(BM_SerializeCircuit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
