// Net ids, wire geometry and highlights on nodes and wires.
#include <gtest/gtest.h>

#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::Node;
using game::NodeHandle;
using game::Wire;
using game::WireHandle;
using game::testing::BoardFixture;

Vec3 b(int x, int y) {
    return BoardFixture::block(x, y);
}

// Both directions are drawn because the result must depend on the ids alone: joining 7 and 12
// gives 12 from either side.
TEST(NetIds, JoiningTwoNetsGivesBothTheLargerIdWhicheverEndTheWireStartsFrom) {
    for (bool fromSmaller : {true, false}) {
        BoardFixture f;
        f.drawWire(b(1, 1), b(3, 1));
        f.drawWire(b(1, 5), b(3, 5));
        // Setting the id on one node renames its whole net, so (3, 1) carries 7 as well.
        f.nodeAt(b(1, 1))->setNodeId(7);
        f.nodeAt(b(1, 5))->setNodeId(12);
        if (fromSmaller) {
            f.drawWire(b(3, 1), b(3, 5));
        } else {
            f.drawWire(b(3, 5), b(3, 1));
        }
        for (Vec3 p : {b(1, 1), b(3, 1), b(1, 5), b(3, 5)})
            EXPECT_EQ(f.nodeAt(p)->nodeId(), 12) << p;
    }
}

TEST(NetIds, ANewWireToAFreshNodeRenamesTheWholeNet) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(3, 1));
    f.drawWire(b(3, 1), b(3, 3));
    // A low id for the old net, so that the fresh node's id is the larger one and has to win.
    f.nodeAt(b(1, 1))->setNodeId(2);
    // The id the next new node will receive, read before the wire creates that node.
    const int fresh = f.board().nextNodeId();
    f.drawWire(b(3, 3), b(6, 3));
    EXPECT_EQ(f.nodeAt(b(6, 3))->initNodeId, fresh);
    for (Vec3 p : {b(1, 1), b(3, 1), b(3, 3), b(6, 3)}) EXPECT_EQ(f.nodeAt(p)->nodeId(), fresh);
}

// a - b - c - d in a row; the net carries c's own id, so the old rules would leave both halves
// of a cut between b and c with that id.
TEST(NetIds, CuttingANetGivesEachSideAnIdOfItsOwn) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(2, 1));
    f.drawWire(b(2, 1), b(3, 1));
    f.drawWire(b(3, 1), b(4, 1));
    // Held by reference across the cut, which is allowed because c keeps its wire to d and
    // therefore stays alive.
    Node& c = *f.nodeAt(b(3, 1));
    // Spreads c's own id over the whole net, the starting point described above.
    c.resyncNodeIds();
    // b lists the wire to a first and the one to c second, so back() is the wire to cut.
    const WireHandle middle = f.nodeAt(b(2, 1))->wires.back();
    f.board().wire(middle)->chainDestroy();
    f.scene.step();

    const Node& a = *f.nodeAt(b(1, 1));
    const Node& bb = *f.nodeAt(b(2, 1));
    const Node& d = *f.nodeAt(b(4, 1));
    EXPECT_EQ(a.nodeId(), bb.nodeId());
    EXPECT_EQ(c.nodeId(), d.nodeId());
    EXPECT_EQ(c.nodeId(), c.initNodeId);  // nodeB's side takes nodeB's own id
    EXPECT_NE(a.nodeId(), c.nodeId());
    // Only the middle wire is gone; a - b and c - d remain.
    EXPECT_EQ(f.board().liveWireCount(), 2u);
}

TEST(NetIds, RemovingAWireToAFreeEndDropsTheEndAndKeepsTheNetOnALiveId) {
    // The free end is once the wire's second node and once its first, since both have to be
    // dropped in the same way.
    for (bool freeEndIsNodeB : {true, false}) {
        BoardFixture f;
        f.drawWire(b(1, 1), b(3, 1));
        f.drawWire(b(3, 1), b(3, 4));
        if (freeEndIsNodeB) {
            f.drawWire(b(3, 4), b(6, 4));
        } else {
            f.drawWire(b(6, 4), b(3, 4));
        }
        // Valid only until the wire is destroyed: the end has no other wire and goes with it.
        Node& end = *f.nodeAt(b(6, 4));
        f.board().wire(end.wires.front())->chainDestroy();
        f.scene.step();
        EXPECT_EQ(f.nodeAt(b(6, 4)), nullptr);
        // The last wire had given the net the newest node's id. With that node gone, the net must
        // fall back to the own id of (3, 4), the neighbour that survives.
        const int id = f.nodeAt(b(1, 1))->nodeId();
        EXPECT_EQ(f.nodeAt(b(3, 4))->nodeId(), id);
        EXPECT_EQ(f.nodeAt(b(3, 4))->initNodeId, id);
    }
}

TEST(Nodes, RemovingAWireFromATerminalOrABusyFreeNodeKeepsTheNode) {
    BoardFixture f;
    const auto resistor = f.placeElement(game::ElementType::RESISTOR, b(5, 5));
    ASSERT_TRUE(resistor);
    f.drawWire(b(4, 5), b(4, 8));
    Node& terminal = *f.nodeAt(b(4, 5));
    // Takes away the terminal's only wire. A free node would vanish here, but this one belongs to
    // the resistor and stays with an empty list.
    terminal.removeWire(terminal.wires.front());
    EXPECT_TRUE(terminal.wires.empty());
    EXPECT_FALSE(terminal.isEndNode());
    EXPECT_EQ(f.nodeAt(b(4, 5)), &terminal);

    f.drawWire(b(10, 1), b(10, 3));
    f.drawWire(b(10, 3), b(12, 3));
    Node& middle = *f.nodeAt(b(10, 3));
    // One of two wires goes. The remaining one keeps the node alive and makes it an end node,
    // which a terminal is not even without wires.
    middle.removeWire(middle.wires.front());
    EXPECT_EQ(f.nodeAt(b(10, 3)), &middle);
    EXPECT_TRUE(middle.isEndNode());
}

TEST(Wires, EndsAreToldApartByPositionAndTheLooseEndReadsZeroUntilDrawn) {
    engine::Scene scene;
    // A bare board without the editor, so that two nodes can be created on the same point.
    game::Board board(scene, 1.0f);
    const NodeHandle first = board.createNode(b(2, 2));
    const NodeHandle second = board.createNode(b(2, 2));
    const NodeHandle stranger = board.createNode(b(9, 9));
    Wire& wire = *board.wire(board.createWire());
    wire.setNodeA(first);
    EXPECT_EQ(wire.linePoints.size(), 1u);
    // With only nodeA set there is one line point, and the missing end reads as zero.
    EXPECT_EQ(wire.getNodeBPosition(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(wire.setNodeBPosition(b(4, 2)));
    EXPECT_EQ(wire.getNodeBPosition(), b(4, 2));

    wire.setNodeB(second);
    EXPECT_FALSE(wire.setNodeBPosition(b(5, 5)));  // refused once nodeB exists
    // The node asked about is compared with nodeA by position. first and second share the point
    // (2, 2), so both calls answer nodeB, even for second itself; stranger stands elsewhere and
    // gets nodeA.
    EXPECT_EQ(wire.getOtherNode(*board.node(first)), second);
    EXPECT_EQ(wire.getOtherNode(*board.node(second)), second);
    EXPECT_EQ(wire.getOtherNode(*board.node(stranger)), first);
    EXPECT_FALSE(wire.hasNode(*board.node(stranger)));

    // Both ends on one point: the hit area collapses and the wire answers no query.
    const auto& area = wire.hitArea();
    ASSERT_EQ(area.size(), 4u);
    for (const auto& corner : area) EXPECT_EQ(corner, b(2, 2).xy());
    for (const auto& hit : board.pointQuery(b(2, 2))) EXPECT_NE(hit.tag, game::BoardTag::wire);
}

TEST(Wires, HitAreaIsExactlyTheLineFromEndToEnd) {
    BoardFixture f;
    f.drawWire(b(2, 2), b(8, 2));
    const Vec3 mid = b(5, 2);
    // Half the line's width is how far the hit area reaches to each side of the middle line.
    const float half = f.board().wire(f.nodeAt(b(2, 2))->wires.front())->lineWidth / 2;
    // Counts the wires hit at a point; each comparison adds 0 or 1.
    auto wiresAt = [&](Vec3 p) {
        int n = 0;
        for (const auto& hit : f.board().pointQuery(p)) n += hit.tag == game::BoardTag::wire;
        return n;
    };
    EXPECT_EQ(wiresAt(mid), 1);
    EXPECT_EQ(wiresAt(mid + Vec3{0, half * 0.9f, 0}), 1);
    EXPECT_EQ(wiresAt(mid + Vec3{0, half * 1.1f, 0}), 0);
    // The end point itself still belongs to the wire.
    EXPECT_EQ(wiresAt(b(8, 2)), 1);
    EXPECT_EQ(wiresAt(b(8, 2) + Vec3{0.01f, 0, 0}), 0);  // no margin beyond the end
}

TEST(Highlights, ARetriggerKeepsTheFadesTimeAndTheSpreadReachesFreeEnds) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(4, 1));
    Node& start = *f.nodeAt(b(1, 1));
    Node& end = *f.nodeAt(b(4, 1));
    Wire& wire = *f.board().wire(start.wires.front());
    EXPECT_FALSE(start.highlight.running());

    // The last argument lets the highlight spread beyond this node, to the wire and the node at
    // its far end.
    start.triggerColorLerp({1, 0, 0, 1}, true);
    f.scene.advanceSeconds(0.1);
    const float elapsed = start.highlight.startLerpTime;
    EXPECT_GT(elapsed, 0.0f);
    // A second trigger during the fade changes the colour but does not set the time back;
    // otherwise repeated triggers would keep the fade from ever ending.
    start.triggerColorLerp({0, 1, 0, 1}, true);
    EXPECT_EQ(start.highlight.startLerpTime, elapsed);
    EXPECT_EQ(start.highlight.startColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(end.highlight.running());
    EXPECT_TRUE(wire.highlight.running());

    // Long enough for the fade to finish, after which node and wire show their default colours
    // again.
    f.scene.advanceSeconds(1.0);
    EXPECT_EQ(start.highlight.color, start.highlight.defaultColor);
    EXPECT_EQ(wire.lineColor, wire.highlight.defaultColor);
}

TEST(NetIds, FloodAndSplitOfAVeryLongNetStayOffTheCallStack) {
    engine::Scene scene;
    game::Board board(scene, 1.0f);
    // Fills a 200 by 200 field with one chain. A recursive walk would go up to 40000 calls deep.
    constexpr int kNodes = 40000;
    std::vector<NodeHandle> chain;
    for (int i = 0; i < kNodes; ++i) {
        // Row by row: node 199 stands at (199, 0), node 200 at (0, 1).
        const int column = i % 200, row = i / 200;
        chain.push_back(board.createNode(BoardFixture::block(column, row)));
        board.node(chain.back())->intializeNodeId(i + 1);
        if (i == 0) continue;
        const WireHandle w = board.createWire();
        // The links are made by hand in both directions: the wire learns its two ends and each end
        // lists the wire.
        board.wire(w)->setNodeA(chain[i - 1]);
        board.wire(w)->setNodeB(chain[i]);
        board.node(chain[i - 1])->addWire(w);
        board.node(chain[i])->addWire(w);
    }
    // One more than the highest id given above, so finding it on the last node shows that the
    // flood ran through the whole chain.
    board.node(chain.front())->setNodeId(kNodes + 1);
    EXPECT_EQ(board.node(chain.back())->nodeId(), kNodes + 1);

    // Cuts the chain at index 20000, leaving 20000 nodes before it and 19999 after. The ids are
    // read without a scene step, so the split has to be finished when the call returns.
    board.node(chain[kNodes / 2])->chainDestroy();
    // Each side takes the own id of the removed node's neighbour on that side.
    EXPECT_EQ(board.node(chain.back())->nodeId(), board.node(chain[kNodes / 2 + 1])->initNodeId);
    EXPECT_EQ(board.node(chain.front())->nodeId(), board.node(chain[kNodes / 2 - 1])->initNodeId);
}

}  // namespace
