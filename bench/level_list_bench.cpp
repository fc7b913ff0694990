// Opening Challenges: the level list builds one button per level and reads every lock. The
// time per level must stay flat as the list grows (it once grew with the square of the count).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app_log.h"
#include "engine/tweens.h"
#include "game/challenges/level_load_screen.h"

namespace {

void LevelListOpens(benchmark::State& state) {
    engine::AppLog::setEnabled(false);
    std::vector<game::Level> levels(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i].levelNo = static_cast<std::int32_t>(i + 1);
        levels[i].locked = i > 0;
    }
    for (auto _ : state) {
        engine::Tweens tweens;
        game::LevelLoadScreen list(tweens);
        list.show(levels);
        benchmark::DoNotOptimize(list.levelButtons().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LevelListOpens)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
