// Every recorded edit, replayed on a fresh board the way stored circuits are (the same board
// operations at the recorded positions), rebuilds the same board.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::testing::BoardFixture;
using game::testing::RecordedEdit;

using Point = std::pair<float, float>;
Point key(Vec3 v) {
    return {v.x, v.y};
}

// What a player sees of the board: wires by their end points, elements by kind, place and
// turn, and which node points are joined into one net.
struct Picture {
    std::multiset<std::pair<Point, Point>> wires;
    std::multiset<std::tuple<int, Point, int>> elements;
    std::set<std::set<Point>> nets;
    friend bool operator==(const Picture&, const Picture&) = default;
};

Picture picture(BoardFixture& f) {
    Picture p;
    f.board().forEachWire([&](game::WireHandle, game::Wire& w) {
        Point a = key(f.board().node(w.nodeA)->nodePoint),
              b = key(f.board().node(w.nodeB)->nodePoint);
        p.wires.insert({std::min(a, b), std::max(a, b)});
    });
    for (auto h : f.elements().elements) {
        const game::Element& e = *f.element(h);
        p.elements.insert({static_cast<int>(e.elementType), key(e.position()), e.quarterTurns()});
    }
    std::map<int, std::set<Point>> byId;
    for (const auto& [point, node] : f.board().nodeMap)
        byId[f.board().node(node)->nodeId()].insert(key(point));
    for (auto& [id, points] : byId) p.nets.insert(points);
    return p;
}

void replay(BoardFixture& f, const RecordedEdit& e) {
    if (e.kind == "Draw") {
        f.model().apply(game::Draw{e.first, e.second});
    } else if (e.kind == "Delete") {
        f.model().apply(game::Delete{e.first});
    } else if (e.kind == "AddElement") {
        f.model().apply(game::AddElement{e.first, e.elementType});
    } else if (e.kind == "Move") {
        f.model().apply(game::Move{e.first, e.second});
    } else if (e.kind == "Rotate") {
        f.model().apply(game::Rotate{e.first, e.value});
    }
    f.scene.step();
}

// The picture of a fresh board after replaying the edits; `recorded` gets what it recorded.
Picture rebuild(const std::vector<RecordedEdit>& edits, std::vector<RecordedEdit>& recorded) {
    BoardFixture rebuilt;
    for (const RecordedEdit& e : edits) replay(rebuilt, e);
    recorded = rebuilt.recorder.edits;
    return picture(rebuilt);
}

TEST(ReplayConsistency, RecordedEditsRebuildTheSameBoardAndRecordThemselvesAgain) {
    constexpr int kSpan = 9;
    for (unsigned seed : {3u, 11u, 99u, 512u}) {
        BoardFixture live;
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // Each pick is its own statement: the order in which function arguments are evaluated is
        // unspecified, and the sequence a seed gives must not depend on the compiler.
        auto block = [&] {
            const int y = pick(kSpan);
            const int x = pick(kSpan);
            return BoardFixture::block(x, y);
        };
        // Gestures mostly start where something stands, so they act rather than miss.
        auto occupied = [&] {
            if (live.board().nodeMap.empty() || pick(4) == 0) return block();
            auto it = live.board().nodeMap.begin();
            std::advance(it, pick(static_cast<int>(live.board().nodeMap.size())));
            return it->first;
        };
        for (int step = 0; step < 250; ++step) {
            switch (pick(7)) {
                case 0:
                case 1: {
                    const Vec3 to = block();
                    live.drawWire(block(), to);
                    break;
                }
                case 2: {  // a drag through several blocks, some of which refuse the node
                    live.press(game::testing::Tool::move, occupied());
                    for (int i = 0; i < 3; ++i) live.drag(block());
                    live.release(block());
                    break;
                }
                case 3: {  // the delete tool: ticks over one place, release over another
                    live.toolbox.tool = game::testing::Tool::remove;
                    live.pointer = block();
                    live.scene.advanceSeconds(0.45);
                    const Vec3 nudge{(pick(3) - 1) * 0.3f, (pick(3) - 1) * 0.3f, 0};
                    live.deleteAt(block() + nudge);
                    break;
                }
                case 4: {
                    const Vec3 at = block();
                    live.placeElement(game::kAllElementTypes[static_cast<std::size_t>(pick(10))],
                                      at);
                    break;
                }
                case 5: {
                    const Vec3 at = block();
                    live.model().apply(game::Rotate{at, pick(2) ? 90.0f : -90.0f});
                    live.scene.step();
                    break;
                }
                default: {
                    const Vec3 to = block();
                    live.moveGesture(occupied(), to);
                }
            }
        }
        const Picture expected = picture(live);

        std::vector<RecordedEdit> again;
        EXPECT_EQ(rebuild(live.recorder.edits, again), expected) << "seed " << seed;
        ASSERT_EQ(again.size(), live.recorder.edits.size()) << "seed " << seed;
        for (std::size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].kind, live.recorder.edits[i].kind) << i;
            EXPECT_EQ(again[i].first, live.recorder.edits[i].first) << i;
            EXPECT_EQ(again[i].second, live.recorder.edits[i].second) << i;
        }
        EXPECT_GT(expected.wires.size() + expected.elements.size(), 5u) << "seed " << seed;
    }
}

}  // namespace
