// Drawing wires with the line tool, through the controller's pointer handlers.
#include <gtest/gtest.h>

#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::ElementType;
using game::Node;
using game::testing::BoardFixture;
using game::testing::Tool;

Vec3 b(int x, int y) {
    return BoardFixture::block(x, y);
}

TEST(Drawing, BetweenTwoEmptyBlocksMakesTwoNodesOneWireAndOneDraw) {
    BoardFixture f;
    f.drawWire(b(2, 3), b(7, 3));

    const Node* start = f.nodeAt(b(2, 3));
    const Node* end = f.nodeAt(b(7, 3));
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->initNodeId, 1);
    EXPECT_EQ(end->initNodeId, 2);
    // The ends are created with ids 1 and 2, but once wired they form one net and both report 2.
    // initNodeId keeps the number a node was made with.
    EXPECT_EQ(start->nodeId(), 2);
    EXPECT_EQ(end->nodeId(), 2);
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    EXPECT_EQ(f.board().liveNodeCount(), 2u);  // the loose-end marker is gone
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "Draw");
    EXPECT_EQ(f.recorder.edits[0].first, b(2, 3));
    EXPECT_EQ(f.recorder.edits[0].second, b(7, 3));
    EXPECT_FALSE(f.controller.gestureOpen());
}

TEST(Drawing, ReleasingOnTheStartPointLeavesTheBoardAsItWas) {
    BoardFixture f;
    f.drawWire(b(4, 4), b(4, 4));
    EXPECT_EQ(f.board().liveNodeCount(), 0u);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_TRUE(f.board().nodeMap.empty());

    f.drawWire(b(1, 1), b(4, 1));
    // The same gesture on a node that already carries a wire must not remove that node, add a wire
    // to itself or record an edit.
    f.drawWire(b(4, 1), b(4, 1));
    const Node* node = f.nodeAt(b(4, 1));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->wires.size(), 1u);
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    EXPECT_EQ(f.recorder.edits.size(), 1u);
}

TEST(Drawing, AWireOverOneJoiningTheSamePointsAddsAndRecordsNothing) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(4, 1));
    f.drawWire(b(1, 1), b(4, 1));
    // Direction makes no difference: the same two points drawn backwards still count as the same
    // wire.
    f.drawWire(b(4, 1), b(1, 1));
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    EXPECT_EQ(f.board().liveNodeCount(), 2u);
    EXPECT_EQ(f.nodeAt(b(1, 1))->wires.size(), 1u);
    EXPECT_EQ(f.nodeAt(b(4, 1))->wires.size(), 1u);
    EXPECT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_FALSE(f.controller.gestureOpen());

    // A wire to a third point from the same start is no copy.
    f.drawWire(b(1, 1), b(1, 4));
    EXPECT_EQ(f.board().liveWireCount(), 2u);
    EXPECT_EQ(f.recorder.edits.size(), 2u);
}

TEST(Drawing, EndsOnAWireBodySplitThatWireIntoOneNet) {
    // The joint is made either by the press or by the release, and both ways must give the same
    // board.
    for (bool startOnBody : {false, true}) {
        BoardFixture f;
        f.drawWire(b(1, 5), b(9, 5));
        if (startOnBody) {
            f.drawWire(b(5, 5), b(5, 9));
        } else {
            f.drawWire(b(5, 9), b(5, 5));
        }
        const Node* joint = f.nodeAt(b(5, 5));
        ASSERT_NE(joint, nullptr);
        // The old wire becomes two halves that meet at (5, 5), and the new wire is the third.
        EXPECT_EQ(joint->wires.size(), 3u);
        EXPECT_EQ(f.board().liveWireCount(), 3u);
        const int id = joint->nodeId();
        for (Vec3 p : {b(1, 5), b(9, 5), b(5, 9)}) EXPECT_EQ(f.nodeAt(p)->nodeId(), id);
        // There is one edit for each drawn wire; the split adds none of its own.
        EXPECT_EQ(f.recorder.edits.size(), 2u);
    }
}

TEST(Drawing, ACrossingWireConnectsToNothingItCrosses) {
    BoardFixture f;
    f.drawWire(b(1, 5), b(9, 5));
    f.drawWire(b(5, 1), b(5, 9));
    EXPECT_EQ(f.board().liveWireCount(), 2u);
    EXPECT_NE(f.nodeAt(b(1, 5))->nodeId(), f.nodeAt(b(5, 1))->nodeId());
    // Neither wire ends at (5, 5), so no node is made there and the two nets stay apart.
    EXPECT_EQ(f.nodeAt(b(5, 5)), nullptr);
}

TEST(Drawing, TheLooseEndStopsShortOfAnElementAndAReleaseThereDropsTheWire) {
    BoardFixture f;
    ASSERT_TRUE(f.placeElement(ElementType::RESISTOR, b(10, 10)));
    const std::size_t nodesBefore = f.board().liveNodeCount();
    // Placing the resistor may leave edits behind, so the list is emptied to show only what the
    // drawing records.
    f.recorder.edits.clear();

    // The gesture is made step by step instead of with drawWire, so the preview can be read before
    // the release.
    f.press(Tool::lineDraw, b(6, 10));
    f.drag(b(8, 10));
    f.drag(b(10, 10));  // the element's body: the line stays at the last free block
    const auto& wire = *f.board().wire(f.controller.lineTool().wire());
    EXPECT_EQ(wire.getNodeBPosition(), b(8, 10));
    EXPECT_EQ(f.board().node(f.controller.lineTool().looseEnd())->nodePoint, b(8, 10));
    f.release(b(10, 10));

    // Releasing over the body does not settle for the last free block: the whole wire goes, along
    // with the start node at (6, 10).
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_EQ(f.board().liveNodeCount(), nodesBefore);
    EXPECT_EQ(f.nodeAt(b(6, 10)), nullptr);
    EXPECT_TRUE(f.recorder.edits.empty());
}

TEST(Drawing, FromATerminalTheOtherTerminalKeepsItsOwnNet) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    ASSERT_TRUE(resistor);
    const auto& element = *f.element(resistor);
    // The nodes are held by reference, so the ids read after the draw are the current ones.
    Node& nodeA = *f.board().node(element.endNodes[0]);
    Node& nodeB = *f.board().node(element.endNodes[1]);
    EXPECT_EQ(nodeA.nodePoint, b(9, 10));
    EXPECT_EQ(nodeB.nodePoint, b(11, 10));
    const int otherId = nodeB.nodeId();

    f.drawWire(b(9, 10), b(9, 14));
    EXPECT_EQ(nodeA.wires.size(), 1u);
    EXPECT_EQ(nodeA.nodeId(), f.nodeAt(b(9, 14))->nodeId());
    // A part does not join its terminals into one net. If it did, both sides of the resistor would
    // share an id and it would look shorted.
    EXPECT_EQ(nodeB.nodeId(), otherId);
    EXPECT_NE(nodeA.nodeId(), nodeB.nodeId());
}

TEST(Drawing, PressesOutsideTheGridOrOnAnElementBodyDrawNothing) {
    BoardFixture f;
    ASSERT_TRUE(f.placeElement(ElementType::RESISTOR, b(10, 10)));
    f.recorder.edits.clear();
    const std::size_t nodes = f.board().liveNodeCount();
    // Three refusals in turn: a press left of the grid, a press on the resistor's body, and a
    // release far beyond the grid. The node count checked afterwards would also reveal a start
    // node left over from the third.
    f.drawWire({-3, 4, 0}, b(2, 2));
    f.drawWire(b(10, 10), b(2, 2));
    f.drawWire(b(2, 2), {250, 4, 0});
    EXPECT_EQ(f.board().liveNodeCount(), nodes);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_TRUE(f.recorder.edits.empty());
}

TEST(Drawing, TheRefreshTickPulsesTheWireAndWhatItsLooseEndWouldSplit) {
    BoardFixture f;
    f.drawWire(b(1, 5), b(9, 5));
    // The handle is taken before the new gesture, while the wire is still whole.
    const auto crossed = f.nodeAt(b(1, 5))->wires.front();
    f.press(Tool::lineDraw, b(5, 1));
    f.drag(b(5, 5));
    // Highlights change on a timed refresh, not during the drag itself, so the scene has to run
    // for a while before the colours are read.
    f.scene.advanceSeconds(0.45);
    EXPECT_EQ(f.board().wire(f.controller.lineTool().wire())->highlight.startColor,
              (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(f.board().wire(crossed)->highlight.startColor, (engine::Color{0, 1, 1, 1}));
    f.release(b(5, 5));
    // The split that the highlight announced happens on release: two halves and the new wire.
    EXPECT_EQ(f.board().liveWireCount(), 3u);
}

TEST(Drawing, TheWireBeingDrawnIsOnlyAPreviewUntilTheRelease) {
    // While the pointer is down nothing joins the board: a delete finds nothing at the start,
    // and a gesture let go of takes no node id and leaves nothing behind.
    BoardFixture f;
    // Noted before the press, so that the cancelled gesture can be shown to use up no number.
    const int firstId = f.board().nextNodeId();
    f.press(Tool::lineDraw, b(2, 2));
    f.drag(b(6, 2));
    EXPECT_FALSE(f.model().pickForRemoval(b(2, 2)).any());
    EXPECT_TRUE(f.board().nodeMap.empty());
    f.controller.cancelOpenGesture();
    f.scene.step();
    EXPECT_EQ(f.board().liveNodeCount(), 0u);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_EQ(f.board().nextNodeId(), firstId);
    EXPECT_TRUE(f.recorder.edits.empty());

    // The next real wire takes exactly the ids that the cancelled one could have used, firstId and
    // the one after it.
    f.drawWire(b(2, 2), b(6, 2));
    EXPECT_EQ(f.nodeAt(b(2, 2))->initNodeId, firstId);
    EXPECT_EQ(f.nodeAt(b(6, 2))->initNodeId, firstId + 1);
}

TEST(Drawing, ClearingKeepsTheNodeIdsRunning) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(2, 1));
    f.controller.clearAll();
    f.scene.step();
    EXPECT_EQ(f.board().liveNodeCount(), 0u);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_TRUE(f.board().nodeMap.empty());
    EXPECT_EQ(f.toolbox.resetSimButtonCalls, 1);
    f.drawWire(b(1, 1), b(2, 1));
    // The first wire used ids 1 and 2. Clearing does not start the count again, so the same point
    // now gets 3.
    EXPECT_EQ(f.nodeAt(b(1, 1))->initNodeId, 3);

    f.controller.clearAllForNewCircuit();
    // The count covers both clearing calls in this test, so just one of them is recorded as a
    // clear.
    EXPECT_EQ(f.recorder.clears, 1);
}

}  // namespace
