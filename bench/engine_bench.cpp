// Engine costs: how fast routine waits run headless, and point queries on a full board.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app_log.h"
#include "engine/colliders.h"
#include "engine/scene.h"

namespace {

engine::Routine manyWaits(int count, bool& done) {
    for (int i = 0; i < count; ++i) co_await engine::waitSeconds(0.01);
    done = true;
}

// 10,000 waits of 0.01 s of game time, run headless as fast as the CPU allows.
void BM_TenThousandWaitsHeadless(benchmark::State& state) {
    for (auto _ : state) {
        engine::Scene scene;
        bool done = false;
        scene.routines().start(manyWaits(10000, done));
        scene.advanceUntil([&] { return done; }, 20000);
        benchmark::DoNotOptimize(done);
    }
    state.SetLabel("wall time for 10,000 waits of 0.01 s");
}
BENCHMARK(BM_TenThousandWaitsHeadless)->Unit(benchmark::kMillisecond);

// A board's worth of colliders: 40,000 block-sized boxes would be plain data in the game, but the
// index must still answer fast with thousands of wires and nodes.
void BM_PointQueryBusyBoard(benchmark::State& state) {
    engine::Colliders world;
    for (int i = 0; i < 3000; ++i) {
        const float x = static_cast<float>(i % 200) + 0.5f,
                    y = static_cast<float>(i / 200 * 10) + 0.5f;
        world.add({engine::PolygonShape{
                       {{x, y - 0.1f}, {x + 5, y - 0.1f}, {x + 5, y + 0.1f}, {x, y + 0.1f}}},
                   "wire", 0, static_cast<std::uint64_t>(i)});
        world.add({engine::CircleShape{{x, y}, 0.3f}, "node", 1, static_cast<std::uint64_t>(i)});
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.37f;
        if (t > 150) t = 0;
        benchmark::DoNotOptimize(world.overlapPointAll({t, t * 0.5f}));
    }
}
BENCHMARK(BM_PointQueryBusyBoard);

// Many colliders under one point, such as wires stacked on each other: the query's time per hit
// should stay flat as their number doubles.
void BM_PointQueryManyHits(benchmark::State& state) {
    engine::Colliders world;
    const auto copies = static_cast<int>(state.range(0));
    for (int i = 0; i < copies; ++i) {
        world.add({engine::PolygonShape{{{1.5f, 0.4f}, {1.5f, 4.6f}, {1.6f, 4.6f}, {1.6f, 0.4f}}},
                   "wire", 0, static_cast<std::uint64_t>(i)});
        if (i % 3 == 0)
            world.add({engine::CircleShape{{1.55f, 2.5f}, 0.3f}, "node", 1,
                       static_cast<std::uint64_t>(i)});
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto found = world.overlapPointAll({1.55f, 2.5f});
        hits = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * hits));
}
BENCHMARK(BM_PointQueryManyHits)->Arg(8000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The loop search and the share loop log a line per step while the log is on.
void BM_LogLinesToFile(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "voltwork-log-bench.txt";
    engine::AppLog::setStderr(false);
    engine::AppLog::openFile(path);
    engine::Scene scene;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) APP_LOG("[path] visiting node " << i);
        scene.step();
    }
    engine::AppLog::closeFile();
    engine::AppLog::setStderr(true);
    std::filesystem::remove(path);
    state.SetLabel("10,000 lines in one frame");
}
BENCHMARK(BM_LogLinesToFile)->Unit(benchmark::kMillisecond);

}  // namespace
