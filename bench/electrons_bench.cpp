// Electron costs: the trigger callbacks every electron hider listens on.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/electrons/electron_hider.h"
#include "game/electrons/electron_parent.h"

namespace {

// Hiders come and go with their components; once they are gone, raising the trigger callbacks
// must cost what it costs for the hiders still alive, however many came before.
void BM_TriggerRaisesAfterHidersCameAndWent(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    engine::Scene scene;
    game::ElectronParent electrons(scene);
    for (int i = 0; i < state.range(0); ++i) {
        std::optional<game::ElectronHider> hider;
        hider.emplace(scene, electrons, engine::CircleShape{{0, 0}, 1});
    }
    const game::ElectronHider alive(scene, electrons, engine::CircleShape{{0, 0}, 1});
    const engine::ColliderId other{};
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) scene.colliders().onTriggerEnter.raise(other, other);
    }
    engine::AppLog::setEnabled(true);
    state.SetLabel("1,000 raises after that many hiders were created and destroyed");
}
BENCHMARK(BM_TriggerRaisesAfterHidersCameAndWent)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
