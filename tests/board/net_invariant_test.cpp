// Random edit sequences: afterwards two live nodes share a net id exactly when wires join them,
// every map key is its node's point, and every wire joins two live nodes that list it.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::Node;
using game::NodeHandle;
using game::testing::BoardFixture;

// Rebuilds the nets from the wires alone with a union-find and compares them with the ids the
// nodes carry. Nodes have to be entered before wires, because root() looks handles up with
// operator[], which would insert an empty parent for an unknown one. A failed check returns from
// here only, so the caller must look for it.
void expectConsistentBoard(BoardFixture& f, const std::string& context) {
    game::Board& board = f.board();
    std::map<NodeHandle, NodeHandle> parent;
    // Follows parents up to the node that is its own parent and shortens the path on the way: with
    // a -> b -> c, a visit to a links it straight to c.
    std::function<NodeHandle(NodeHandle)> root = [&](NodeHandle n) {
        while (parent[n] != n) n = parent[n] = parent[parent[n]];
        return n;
    };
    std::size_t liveNodes = 0;
    board.forEachNode([&](NodeHandle h, Node& node) {
        ++liveNodes;
        parent[h] = h;
        ASSERT_EQ(board.nodeAt(node.nodePoint), h)
            << context << ": node off the map at " << node.nodePoint;
    });
    // Each live node was found at its own point, so equal counts mean the map holds no further,
    // stale entries.
    ASSERT_EQ(liveNodes, board.nodeMap.size()) << context;
    board.forEachWire([&](game::WireHandle h, game::Wire& wire) {
        const Node* a = board.node(wire.nodeA);
        const Node* b = board.node(wire.nodeB);
        ASSERT_TRUE(a && b) << context << ": wire with a missing end";
        ASSERT_NE(std::find(a->wires.begin(), a->wires.end(), h), a->wires.end()) << context;
        ASSERT_NE(std::find(b->wires.begin(), b->wires.end(), h), b->wires.end()) << context;
        // Merges the two ends. After the last wire, two nodes have the same root exactly when a
        // path of wires joins them.
        parent[root(wire.nodeA)] = root(wire.nodeB);
    });
    // One map for each direction: this one finds a net with two ids, the next one an id used by
    // two nets.
    std::map<NodeHandle, int> idOfNet;
    std::map<int, NodeHandle> netOfId;
    for (const auto& [key, h] : board.nodeMap) {
        const int id = board.node(h)->nodeId();
        const NodeHandle net = root(h);
        // try_emplace keeps an existing entry, so every later node of a net is compared with the
        // id of the first one seen.
        auto [netIt, newNet] = idOfNet.try_emplace(net, id);
        ASSERT_EQ(netIt->second, id) << context << ": one net carries two ids";
        auto [idIt, newId] = netOfId.try_emplace(id, net);
        ASSERT_EQ(idIt->second, net) << context << ": two nets share id " << id;
    }
}

TEST(NetInvariant, HoldsAfterRandomDrawsSplitsMovesAndDeletions) {
    constexpr int kSpan = 10;  // a small patch, so edits keep meeting each other
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        BoardFixture f;
        std::mt19937 rng(seed);
        // Peaks over the run, not final values: a clear near the end could leave an almost empty
        // board.
        std::size_t mostWires = 0, mostElements = 0;
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // Each pick is its own statement: the order in which function arguments are evaluated is
        // unspecified, and the sequence a seed gives must not depend on the compiler.
        auto block = [&] {
            const int y = pick(kSpan);
            const int x = pick(kSpan);
            return BoardFixture::block(x, y);
        };
        auto drawWire = [&] {
            const Vec3 to = block();
            f.drawWire(block(), to);
        };
        auto moveGesture = [&] {
            const Vec3 to = block();
            f.moveGesture(block(), to);
        };
        for (int step = 0; step < 400; ++step) {
            std::string what;
            // Draws come up in 3 of 9 picks and moves in 2. The last pick clears the board once in
            // eight, so about once in 72 steps, which leaves time for nets to grow; otherwise it
            // draws again.
            switch (pick(9)) {
                case 0:
                case 1:
                case 2:
                    what = "draw";
                    drawWire();
                    break;
                case 3:
                    what = "move";
                    moveGesture();
                    break;
                case 4: {
                    what = "delete";
                    // Shifts the pointer by -0.4 to 0.4 on each axis, so that deletes also land
                    // beside nodes. Braces evaluate from left to right, which keeps the two picks
                    // in order.
                    const Vec3 nudge{(pick(5) - 2) * 0.2f, (pick(5) - 2) * 0.2f, 0};
                    f.deleteAt(block() + nudge);
                    break;
                }
                case 5: {
                    what = "place";
                    const Vec3 at = block();
                    f.placeElement(game::kAllElementTypes[static_cast<std::size_t>(pick(10))], at);
                    break;
                }
                case 6: {
                    what = "rotate";
                    const Vec3 at = block();
                    f.model().apply(game::Rotate{at, pick(2) ? 90.0f : -90.0f});
                    f.scene.step();
                    break;
                }
                case 7:
                    what = "element move";
                    // The same gesture as case 3; what stands under its start decides whether a
                    // node or an element moves.
                    moveGesture();
                    break;
                default:
                    if (pick(8) == 0) {
                        what = "clear";
                        f.controller.clearAllForUndoRedo();
                        f.scene.step();
                    } else {
                        what = "draw long";
                        drawWire();
                    }
            }
            // Checked after every edit, so that the message names the very step that broke the
            // board.
            expectConsistentBoard(
                f, "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what);
            // A fatal failure in the helper ends only the helper. Without this the loop would go
            // on editing a broken board and bury the first message.
            if (::testing::Test::HasFatalFailure()) return;
            mostWires = std::max(mostWires, f.board().liveWireCount());
            mostElements = std::max(mostElements, f.elements().elements.size());
        }
        // The sequence must have built real nets, not refused everything.
        EXPECT_GT(mostWires, 15u) << seed;
        EXPECT_GT(mostElements, 2u) << seed;
    }
}

}  // namespace
