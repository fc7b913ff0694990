// Undo, redo and rebuild pinned byte for byte: a seeded edit session, then undos, redos and
// rebuilds, each leaving a board whose every object with its ids, counter and recorded command
// string must stay exactly what it was when these values were taken. A change to how replays
// are scheduled must not move a single id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "engine/app_log.h"
#include "game/history/testing/handler_rig.h"

namespace {

using engine::Vec3;
using namespace game;
using game::testing::BoardFixture;
using game::testing::HandlerRig;

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Everything a replay could change: every object with its ids, listed by place (the pool
// slots objects happen to reuse are no part of the board), the counters and the history.
std::string dump(HandlerRig& rig) {
    Board& board = rig.board.board();
    std::vector<std::string> lines;
    auto line = [&](auto&&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        lines.push_back(out.str());
    };
    auto pointOf = [&](NodeHandle h) {
        const Node* n = board.node(h);
        return n ? n->nodePoint : Vec3{-1, -1, -1};
    };
    board.forEachNode([&](NodeHandle h, const Node& n) {
        if (board.live(h))
            line("node ", n.nodePoint, " id ", n.nodeId(), " init ", n.initNodeId, " wires ",
                 n.wires.size(), " elements ", n.elements.size());
    });
    board.forEachWire([&](WireHandle h, const Wire& w) {
        if (board.live(h)) line("wire ", pointOf(w.nodeA), ' ', pointOf(w.nodeB));
    });
    board.forEachElement([&](ElementHandle h, const Element& e) {
        if (board.live(h))
            line("element ", e.elementId, ' ', elementTypeName(e.elementType), ' ', e.position(),
                 " turns ", e.quarterTurns());
    });
    for (const auto& entry : board.nodeMap) line("key ", entry.first);
    std::sort(lines.begin(), lines.end());
    std::ostringstream out;
    for (const std::string& l : lines) out << l << '\n';
    for (ElementHandle h : rig.board.elements().elements) {
        out << "placed " << board.element(h)->elementId << '\n';
    }
    out << "counters " << rig.board.board().nextNodeId() << ' '
        << rig.board.elements().elementIdCounter << '\n';
    out << "history " << rig.handler.serializeCircuit() << '\n';
    out << "redo " << rig.handler.reDoCommands().size() << '\n';
    return out.str();
}

// A seeded session of live gestures on a 9 x 9 corner, every kind of edit among them.
void playSession(HandlerRig& rig, unsigned seed) {
    BoardFixture& live = rig.board;
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto block = [&] {
        const int y = pick(9);
        const int x = pick(9);
        return BoardFixture::block(x, y);
    };
    for (int step = 0; step < 120; ++step) {
        switch (pick(8)) {
            case 0:
            case 1: {
                const Vec3 from = block();
                live.drawWire(from, block());
                break;
            }
            case 2: {
                const Vec3 from = block();
                live.moveGesture(from, block());
                break;
            }
            case 3:
                live.deleteAt(block());
                break;
            case 4: {
                const Vec3 at = block();
                live.placeElement(kAllElementTypes[static_cast<std::size_t>(pick(10))], at);
                break;
            }
            // Each draw from the generator is its own statement: the order in which a call's
            // arguments are evaluated is the compiler's choice, and the session must be the
            // same whoever builds it.
            case 5: {
                const Vec3 at = block();
                live.model().apply(game::Rotate{at, pick(2) ? 90.0f : -90.0f});
                live.scene.step();
                break;
            }
            case 6: {
                const Vec3 at = block();
                live.model().apply(UpdateResistance{at, static_cast<float>(100 * (1 + pick(50)))});
                live.scene.step();
                break;
            }
            default: {
                const Vec3 at = block();
                live.model().apply(UpdateLevelId{at, "e" + std::to_string(pick(9))});
                live.scene.step();
                break;
            }
        }
    }
}

TEST(ReplayGolden, UndoRedoAndRebuildLeaveTheBoardsTheyAlwaysLeft) {
    struct Case {
        unsigned seed;
        std::uint64_t afterSession, afterUndos, afterRedos, afterRebuildInPlace, afterFreshRebuild;
    };
    const Case cases[] = {
        {7u, 10177716024481677606ull, 2142176266331951583ull, 11314841395198188146ull,
         14080394360031029639ull, 14682927824197343123ull},
        {42u, 14234859491749348153ull, 4742417911269677820ull, 14804083324564347841ull,
         14181547121870985896ull, 17958545254819176604ull},
    };
    engine::AppLog::setEnabled(false);
    for (const Case& c : cases) {
        HandlerRig rig;
        playSession(rig, c.seed);
        const std::string session = dump(rig);
        for (int i = 0; i < 4; ++i) {
            rig.undoAction.raise();
            ASSERT_TRUE(rig.settle());
        }
        const std::string undone = dump(rig);
        for (int i = 0; i < 2; ++i) {
            rig.redoAction.raise();
            ASSERT_TRUE(rig.settle());
        }
        const std::string redone = dump(rig);
        const std::string circuit = rig.handler.serializeCircuit();
        ASSERT_TRUE(rig.rebuild(circuit));
        const std::string rebuiltInPlace = dump(rig);
        HandlerRig fresh;
        ASSERT_TRUE(fresh.rebuild(circuit));
        const std::string freshRebuild = dump(fresh);

        EXPECT_EQ(fnv1a(session), c.afterSession) << "seed " << c.seed << '\n' << session;
        EXPECT_EQ(fnv1a(undone), c.afterUndos) << "seed " << c.seed << '\n' << undone;
        EXPECT_EQ(fnv1a(redone), c.afterRedos) << "seed " << c.seed << '\n' << redone;
        EXPECT_EQ(fnv1a(rebuiltInPlace), c.afterRebuildInPlace) << "seed " << c.seed << '\n'
                                                                << rebuiltInPlace;
        EXPECT_EQ(fnv1a(freshRebuild), c.afterFreshRebuild) << "seed " << c.seed << '\n'
                                                            << freshRebuild;
    }
    engine::AppLog::setEnabled(true);
}

}  // namespace
