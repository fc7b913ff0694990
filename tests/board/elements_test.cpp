// Placing, moving, rotating and removing elements.
#include <gtest/gtest.h>

#include "engine/app_log.h"
#include "game/editor/rotate_dialog.h"
#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::Element;
using game::ElementType;
using game::Node;
using game::testing::BoardFixture;
using game::testing::Tool;

Vec3 b(int x, int y) {
    return BoardFixture::block(x, y);
}

// Footprint blocks, terminal points and the map entries of an element, to compare states.
struct Snapshot {
    // The root's position; the terminals are kept apart because a turn moves them while the root
    // stays.
    Vec3 position;
    int turns;
    std::vector<Vec3> terminals;
    // hasElement flags column by column, so block (x, y) sits at index x * 30 + y.
    std::vector<bool> blocks;
    // Number of node map entries. It catches a node left behind or lost even where the element's
    // own terminals match.
    std::size_t mapSize;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Reads the board without changing it. Only blocks 0 to 29 on both axes are sampled, so a test
// that compares snapshots has to keep its elements in that corner, or a changed block goes
// unnoticed.
Snapshot snapshot(BoardFixture& f, const Element& e) {
    Snapshot s{e.position(), e.quarterTurns(), {}, {}, f.board().nodeMap.size()};
    for (auto t : e.endNodes) s.terminals.push_back(f.board().node(t)->nodePoint);
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 30; ++y)
            s.blocks.push_back(f.controller.grid().GetValue(x, y)->hasElement);
    }
    return s;
}

TEST(Placement, AnElementTakesItsBlocksTerminalsAndFreshIds) {
    BoardFixture f;
    // Read before placing, so the terminals' ids can be checked relative to it: the left one takes
    // this id, the right one the next.
    const int first = f.board().nextNodeId();
    const auto fan = f.placeElement(ElementType::FAN_9V, b(10, 10));
    ASSERT_TRUE(fan);
    const Element& e = *f.element(fan);
    EXPECT_EQ(e.elementId, 100);
    // With its root at (10, 10) the fan covers columns 9 to 11 and rows 10 to 11, six blocks; row
    // 12 must stay free.
    for (int x = 9; x <= 11; ++x) {
        for (int y = 10; y <= 11; ++y) EXPECT_TRUE(f.controller.grid().GetValue(x, y)->hasElement);
    }
    EXPECT_FALSE(f.controller.grid().GetValue(10, 12)->hasElement);
    ASSERT_EQ(e.endNodes.size(), 2u);
    EXPECT_EQ(f.nodeAt(b(9, 10))->initNodeId, first);
    EXPECT_EQ(f.nodeAt(b(11, 10))->initNodeId, first + 1);
    EXPECT_EQ(f.board().nextNodeId(), first + 2);
    // One placement is one edit, whatever number of nodes it creates.
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "AddElement");
    EXPECT_EQ(f.recorder.edits[0].first, b(10, 10));
    EXPECT_EQ(f.recorder.edits[0].elementType, ElementType::FAN_9V);
    ASSERT_NE(e.coreElement, nullptr);
    EXPECT_EQ(e.coreElement->getElementId(), 100);
}

TEST(Placement, RefusedSpotsDiscardTheElementButStillUseAnId) {
    BoardFixture f;
    f.drawWire(b(3, 3), b(3, 8));  // a free node at (3, 3) and a wire up column 3
    ASSERT_TRUE(f.placeElement(ElementType::RESISTOR, b(20, 20)));  // id 100
    // Refused elements use up element ids but no node ids, so this number has to be unchanged
    // after the loop.
    const int nodeIds = f.board().nextNodeId();
    const Vec3 refused[] = {
        b(4, 3),    // covers the free node
        b(21, 20),  // overlaps the resistor
        b(4, 5),    // covers the wire's body
        b(0, 0),    // its left block is outside the grid
        b(199, 5),  // its right block is outside the grid
    };
    // The resistor took id 100, so the counter stands at 101 here. The pre-increment below expects
    // 102 after the first refusal and 106 after the fifth.
    int expectedId = 101;
    for (Vec3 at : refused) {
        EXPECT_FALSE(f.placeElement(ElementType::RESISTOR, at)) << at;
        EXPECT_EQ(f.elements().elementIdCounter, ++expectedId);
    }
    EXPECT_EQ(f.board().nextNodeId(), nodeIds);
    EXPECT_EQ(f.elements().elements.size(), 1u);
    EXPECT_EQ(f.board().liveElementCount(), 1u);
    // The wire and the first resistor; the five refusals recorded nothing.
    EXPECT_EQ(f.recorder.edits.size(), 2u);

    // Outside the grid nothing is even created.
    f.placeElement(ElementType::RESISTOR, {-5, -5, 0});
    EXPECT_EQ(f.elements().elementIdCounter, expectedId);

    // A clear does not start the ids again: the LED gets 106, the value the counter reached above.
    f.controller.clearAll();
    const auto next = f.placeElement(ElementType::LED, b(20, 20));
    EXPECT_EQ(f.element(next)->elementId, expectedId);
}

TEST(Moving, OwnWiresNeverBlockAndAForeignWireSendsTheElementBack) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    f.drawWire(b(9, 10), b(9, 5));
    f.drawWire(b(11, 10), b(15, 10));
    // Lies along row 14 from column 12 to 16. A resistor with its root at (14, 14) needs columns
    // 13 to 15 of that row and so lands on the wire's body.
    f.drawWire(b(12, 14), b(16, 14));  // foreign
    f.recorder.edits.clear();
    Element& e = *f.element(resistor);

    // One step up and to the right takes the terminals from row 10 to row 11, with both wires
    // still attached.
    f.moveGesture(b(10, 10), b(11, 11));
    EXPECT_EQ(e.position(), b(11, 11));
    EXPECT_EQ(f.board().node(e.endNodes[0])->nodePoint, b(10, 11));
    // The wire was drawn from the terminal, so its first line point is the end that has to follow.
    EXPECT_EQ(f.board().wire(f.board().node(e.endNodes[0])->wires[0])->linePoints[0], b(10, 11));
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].first, b(10, 10));
    EXPECT_EQ(f.recorder.edits[0].second, b(11, 11));

    // Taken after the accepted move: the refused one must lead back to (11, 11), not to the first
    // spot.
    const Snapshot before = snapshot(f, e);
    f.moveGesture(b(11, 11), b(14, 14));
    EXPECT_EQ(snapshot(f, e), before);
    EXPECT_EQ(f.recorder.edits.size(), 1u);
}

TEST(Moving, TheRootJumpsUnderThePointerAndAFailedMoveReturnsWhereItStood) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    ASSERT_TRUE(f.placeElement(ElementType::BATTERY_9V, b(14, 4)));
    f.recorder.edits.clear();
    Element& e = *f.element(resistor);
    const Snapshot before = snapshot(f, e);

    // The press is one block off the root. On the next drag the root lands on the pointer itself,
    // at (12, 10); keeping the grab offset would have given (11, 10).
    f.press(Tool::move, b(11, 10));  // the right end
    f.drag(b(12, 10));
    EXPECT_EQ(e.position(), b(12, 10));
    f.drag(b(14, 4));
    f.release(b(14, 4));  // onto the battery: refused
    // The element returns to (10, 10), where the gesture began, and not to (12, 10), which it only
    // passed through.
    EXPECT_EQ(snapshot(f, e), before);
    EXPECT_TRUE(f.recorder.edits.empty());
}

TEST(Rotation, AQuarterTurnIsRecordedAndOneIntoAnOccupiedBlockIsUndone) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    f.recorder.edits.clear();
    Element& e = *f.element(resistor);

    // A positive angle turns counterclockwise: the left terminal goes from (9, 10) to (10, 9) and
    // the right one from (11, 10) to (10, 11).
    f.model().apply(game::Rotate{b(10, 10), 90});
    EXPECT_EQ(e.quarterTurns(), 1);
    EXPECT_EQ(f.board().node(e.endNodes[0])->nodePoint, b(10, 9));  // nodeA below
    EXPECT_EQ(f.board().node(e.endNodes[1])->nodePoint, b(10, 11));
    EXPECT_TRUE(f.controller.grid().GetValue(b(10, 11))->hasElement);
    // The block covered before the turn has to be given back, or later placements there would be
    // refused.
    EXPECT_FALSE(f.controller.grid().GetValue(b(11, 10))->hasElement);
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "Rotate");
    EXPECT_EQ(f.recorder.edits[0].value, 90.0f);

    f.drawWire(b(11, 10), b(14, 10));  // a node where the turn back would put nodeB
    // Taken after the wire is drawn, since its new nodes count in the map size.
    const Snapshot before = snapshot(f, e);
    f.recorder.edits.clear();
    engine::AppLog::startCapture();
    f.model().apply(game::Rotate{b(10, 10), -90});
    f.model().apply(game::Rotate{b(10, 10), 45});  // not a quarter turn: refused outright
    const auto log = engine::AppLog::stopCapture();
    EXPECT_EQ(snapshot(f, e), before);
    EXPECT_TRUE(f.recorder.edits.empty());
    // Asks only that the text is among the captured lines, not which of the two calls logged it.
    EXPECT_NE(std::find(log.begin(), log.end(), "missed trigger"), log.end());
}

TEST(Rotation, TheRotateToolOpensTheMenuWhoseResultTurnsTheElement) {
    // Counts how often it is opened and shows nothing; the test raises the player's choice itself.
    // It is declared before the fixture and so outlives it.
    struct Menu final : game::RotateDialog {
        void show() override { ++shown; }
        int shown = 0;
    } menu;
    game::EditorCollaborators collaborators;
    collaborators.rotateMenu = &menu;
    BoardFixture f(collaborators);
    const auto battery = f.placeElement(ElementType::BATTERY_AA, b(10, 10));
    // Nothing stands at (6, 6), so the rotate tool has no element to open the menu for.
    f.press(Tool::rotate, b(6, 6));
    f.release(b(6, 6));
    EXPECT_EQ(menu.shown, 0);
    // One block beside the root still picks the battery.
    f.press(Tool::rotate, b(11, 10));
    f.release(b(11, 10));
    EXPECT_EQ(menu.shown, 1);
    // One quarter turn back from 0 wraps to 3, since the count stays within 0 to 3.
    menu.onRotateAction.raise(-90);
    EXPECT_EQ(f.element(battery)->quarterTurns(), 3);
    EXPECT_EQ(f.recorder.edits.back().kind, "Rotate");
}

TEST(Removal, AnElementTakesItsTerminalsWiresAndFreeEndsAlong) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    f.drawWire(b(9, 10), b(5, 10));
    f.drawWire(b(11, 10), b(15, 10));
    f.drawWire(b(15, 10), b(15, 15));
    const Node* far = f.nodeAt(b(15, 15));
    // Takes the wires to (5, 10) and (15, 10). The node at (5, 10) loses its only wire and goes
    // too, while (15, 10) still holds the wire up to (15, 15).
    f.elements().chainDestroy(resistor);
    f.scene.step();

    EXPECT_EQ(f.element(resistor), nullptr);
    EXPECT_EQ(f.nodeAt(b(9, 10)), nullptr);
    EXPECT_EQ(f.nodeAt(b(5, 10)), nullptr);
    EXPECT_EQ(f.nodeAt(b(15, 10))->wires.size(), 1u);  // keeps its other wire
    // Compares addresses: the far node must be the same object, not a new one at the same point.
    EXPECT_EQ(f.nodeAt(b(15, 15)), far);
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    for (int x = 9; x <= 11; ++x) EXPECT_FALSE(f.controller.grid().GetValue(x, 10)->hasElement);
}

TEST(Elements, OtherNodesAreTheTerminalsStandingElsewhere) {
    BoardFixture f;
    const auto diode = f.placeElement(ElementType::DIODE_NORMAL, b(10, 10));
    f.drawWire(b(3, 3), b(4, 3));
    const Element& e = *f.element(diode);
    const Node& anode = *f.board().node(e.endNodes[0]);
    // Seen from one terminal, only the other one is left.
    EXPECT_EQ(e.getOtherNodes(anode), std::vector<game::NodeHandle>{e.endNodes[1]});
    // A node that is no terminal of the diode rules out neither of them, so the full list comes
    // back.
    EXPECT_EQ(e.getOtherNodes(*f.nodeAt(b(3, 3))), e.endNodes);
    EXPECT_FALSE(e.hasWire(*f.board().wire(f.nodeAt(b(3, 3))->wires[0])));
}

TEST(Elements, TemplatesKeepTerminalsInsideTheirFootprintForEveryTurn) {
    for (const auto& t : game::elementTemplates()) {
        BoardFixture f;
        // Far from the grid's edges, so no turn can be refused for reaching outside.
        const auto h = f.placeElement(t.elementType, b(50, 50));
        ASSERT_TRUE(h) << game::elementTypeName(t.elementType);
        for (int turn = 0; turn < 4; ++turn) {
            const Element& e = *f.element(h);
            for (auto terminal : e.endNodes) {
                EXPECT_TRUE(
                    f.controller.grid().GetValue(f.board().node(terminal)->nodePoint)->hasElement);
            }
            // Runs after the check, so turns 0, 1, 2 and 3 are each tested; the fourth call closes
            // the circle and brings the count back to 0.
            f.model().apply(game::Rotate{b(50, 50), 90});
        }
        EXPECT_EQ(f.element(h)->quarterTurns(), 0);
    }
}

}  // namespace
