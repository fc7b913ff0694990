// Board costs on a busy board (1,000 wires, 200 components): the board point query, and
// drawing one wire through the controller as a replay does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/app_log.h"
#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::testing::BoardFixture;

Vec3 b(int x, int y) {
    return BoardFixture::block(x, y);
}

// 200 resistors in ten rows, a short lead up from each terminal (400 wires), and 600 loose
// wires in the free rows between them.
std::unique_ptr<BoardFixture> busyBoard() {
    engine::AppLog::setEnabled(false);
    auto f = std::make_unique<BoardFixture>();
    for (int row = 0; row < 10; ++row) {
        const int y = 3 + 20 * row;
        for (int col = 0; col < 20; ++col) {
            const int x = 5 + 10 * col;
            f->placeElement(game::ElementType::RESISTOR, b(x, y));
            f->drawWire(b(x - 1, y), b(x - 1, y + 3));
            f->drawWire(b(x + 1, y), b(x + 1, y + 3));
        }
        for (int segment = 0; segment < 60; ++segment) {
            f->drawWire(b(1 + 3 * segment, y + 10), b(3 + 3 * segment, y + 10));
        }
    }
    return f;
}

void BM_BoardPointQuery(benchmark::State& state) {
    auto f = busyBoard();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coordinate(0.0f, 200.0f);
    std::vector<Vec3> points(4096);
    for (Vec3& p : points) p = {coordinate(rng), coordinate(rng), 0};
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += f->board().pointQuery(points[i++ & 4095]).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["wires"] = static_cast<double>(f->board().liveWireCount());
    state.counters["elements"] = static_cast<double>(f->elements().elements.size());
}
BENCHMARK(BM_BoardPointQuery);

// A wire drawn across the busy board, ending on the body of a loose wire so it splits it;
// removed again outside the timing so the board stays the same size.
void BM_BoardDrawWire(benchmark::State& state) {
    auto f = busyBoard();
    const Vec3 from = b(40, 60), to = b(2, 13);  // (2, 13) lies on a loose wire's body
    for (auto _ : state) {
        f->drawWire(from, to);
        state.PauseTiming();
        f->deleteAt(from);
        f->deleteAt(to);
        f->drawWire(b(1, 13), b(3, 13));
        state.ResumeTiming();
    }
    state.counters["wires"] = static_cast<double>(f->board().liveWireCount());
}
BENCHMARK(BM_BoardDrawWire)->Unit(benchmark::kMicrosecond);

// One frame of game time on the busy board with nothing highlighted: what every replay wait
// costs while undo or a rebuild fast-forwards.
void BM_BoardIdleFrame(benchmark::State& state) {
    auto f = busyBoard();
    for (auto _ : state) f->scene.step();
}
BENCHMARK(BM_BoardIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
