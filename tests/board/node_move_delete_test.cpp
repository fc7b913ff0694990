// Moving free nodes and the delete tool.
#include <gtest/gtest.h>

#include "game/editor/level_flow.h"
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

TEST(NodeMove, AFreeNodeTakesItsWiresAlongAndRecordsOneMove) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(5, 1));
    f.drawWire(b(5, 1), b(5, 6));
    f.recorder.edits.clear();
    // Kept to show that the same node object moves, rather than being replaced by a new one at the
    // target.
    Node* moving = f.nodeAt(b(5, 1));

    f.moveGesture(b(5, 1), b(7, 3));
    EXPECT_EQ(moving->nodePoint, b(7, 3));
    EXPECT_EQ(f.nodeAt(b(7, 3)), moving);
    EXPECT_EQ(f.nodeAt(b(5, 1)), nullptr);
    // The node is the second end of one wire and the first end of the other, so either line point
    // may be the one that followed.
    for (auto w : moving->wires) {
        const auto& line = f.board().wire(w)->linePoints;
        EXPECT_TRUE(line[0] == b(7, 3) || line[1] == b(7, 3));
    }
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "Move");
    EXPECT_EQ(f.recorder.edits[0].first, b(5, 1));
    EXPECT_EQ(f.recorder.edits[0].second, b(7, 3));
}

TEST(NodeMove, AForeignWireStopsTheNodeAndTheMoveIsRecordedWhereItStands) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(3, 1));
    f.drawWire(b(6, 0), b(6, 8));  // a wire the node must not step onto
    f.recorder.edits.clear();
    Node* moving = f.nodeAt(b(3, 1));

    f.press(Tool::move, b(3, 1));
    f.drag(b(5, 1));
    // Column 6 is covered by the foreign wire, so this drag is refused and the node stays at (5,
    // 1), its last accepted spot.
    f.drag(b(6, 1));
    EXPECT_EQ(moving->nodePoint, b(5, 1));
    f.release(b(6, 1));

    EXPECT_EQ(moving->nodePoint, b(5, 1));
    EXPECT_EQ(f.nodeAt(b(5, 1)), moving);
    EXPECT_EQ(f.nodeAt(b(6, 1)), nullptr);
    // After a stopped move the map must still file each node under the point where it stands.
    for (const auto& [key, node] : f.board().nodeMap)
        EXPECT_EQ(f.board().node(node)->nodePoint, key);
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    // The edit holds the place the node reached, not the pointer's (6, 1). This differs from an
    // element, which goes back to its start and records nothing.
    EXPECT_EQ(f.recorder.edits[0].second, b(5, 1));
}

TEST(NodeMove, PressAndReleaseInPlaceRecordsAMoveToItself) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(3, 1));
    f.recorder.edits.clear();
    // A gesture without movement still counts as one edit, with equal start and end, and must not
    // lose the node.
    f.moveGesture(b(3, 1), b(3, 1));
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].first, b(3, 1));
    EXPECT_EQ(f.recorder.edits[0].second, b(3, 1));
    EXPECT_NE(f.nodeAt(b(3, 1)), nullptr);
}

TEST(Delete, FreeNodesWiresAndElementsGoAndTheExactPointerIsRecorded) {
    BoardFixture f;
    f.drawWire(b(1, 1), b(5, 1));
    f.drawWire(b(5, 1), b(9, 1));
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    f.recorder.edits.clear();

    f.deleteAt(b(5, 1));  // the joint: both its wires go, and the free ends with them
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_EQ(f.nodeAt(b(1, 1)), nullptr);
    EXPECT_EQ(f.nodeAt(b(9, 1)), nullptr);

    f.drawWire(b(1, 3), b(9, 3));
    // Deliberately off the block points but still on the wire; the edit has to keep these exact
    // coordinates and not a snapped block.
    const Vec3 onWire{4.3f, 3.55f, 0};
    f.deleteAt(onWire);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    // The wire was the only one at its free end, so the end goes too.
    EXPECT_EQ(f.nodeAt(b(1, 3)), nullptr);

    f.deleteAt(b(10, 10));
    EXPECT_EQ(f.element(resistor), nullptr);
    EXPECT_TRUE(f.elements().elements.empty());
    EXPECT_FALSE(f.controller.grid().GetValue(b(10, 10))->hasElement);

    // In order: the joint's delete, the new wire's draw, the wire's delete and the resistor's
    // delete. Index 2 is therefore the click beside the block point.
    ASSERT_EQ(f.recorder.edits.size(), 4u);
    EXPECT_EQ(f.recorder.edits[2].kind, "Delete");
    EXPECT_EQ(f.recorder.edits[2].first, onWire);
}

TEST(Delete, OverATerminalOnlyAWireEndingThereCanGo) {
    BoardFixture f;
    const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
    f.recorder.edits.clear();
    f.deleteAt(b(9, 10));  // bare terminal: nothing
    EXPECT_NE(f.element(resistor), nullptr);
    EXPECT_TRUE(f.recorder.edits.empty());

    f.drawWire(b(9, 10), b(9, 14));
    f.recorder.edits.clear();
    // The same click as before, but now a wire ends here: it goes, while the terminal and its
    // resistor stay.
    f.deleteAt(b(9, 10));
    EXPECT_NE(f.element(resistor), nullptr);
    EXPECT_NE(f.nodeAt(b(9, 10)), nullptr);
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    EXPECT_EQ(f.recorder.edits.size(), 1u);
}

TEST(Delete, AStaleHighlightNeverDeletesAndAReleaseOverNothingRecordsNothing) {
    BoardFixture f;
    f.drawWire(b(1, 3), b(9, 3));
    // The tool and the pointer are set without a click, so only the highlight tick acts.
    f.toolbox.tool = Tool::remove;
    f.pointer = b(5, 3);
    f.scene.advanceSeconds(0.5);  // a tick highlights the wire
    EXPECT_EQ(f.board().wire(f.nodeAt(b(1, 3))->wires.front())->highlight.startColor,
              (engine::Color{1, 0, 0, 1}));
    f.recorder.edits.clear();

    // The wire was highlighted a moment ago, but a delete goes by what lies under the pointer now,
    // and at (5, 7) there is nothing.
    f.deleteAt(b(5, 7));
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    EXPECT_TRUE(f.recorder.edits.empty());
}

TEST(Delete, TakingOverAHalfDrawnWireEndsItAndLeavesTheToolWorking) {
    BoardFixture f;
    f.drawWire(b(1, 3), b(9, 3));
    f.press(Tool::lineDraw, b(2, 6));
    f.drag(b(6, 6));
    f.toolbox.tool = Tool::remove;  // chosen while the wire is still held
    // The release arrives while another tool is chosen. It must still end the drawing and remove
    // the unfinished wire with its start node, leaving only the first wire.
    f.release(b(6, 6));
    EXPECT_EQ(f.board().liveWireCount(), 1u);
    EXPECT_EQ(f.nodeAt(b(2, 6)), nullptr);
    f.recorder.edits.clear();

    // Shows that the interrupted gesture left no state behind that would swallow the next delete.
    f.deleteAt(b(5, 3));
    EXPECT_EQ(f.board().liveWireCount(), 0u);
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "Delete");
}

TEST(Highlights, TheTickPulsesWhatTheDeleteOrMoveToolWouldActOn) {
    const engine::Color red{1, 0, 0, 1}, magenta{1, 0, 1, 1};
    BoardFixture f;
    f.drawWire(b(1, 1), b(4, 1));
    f.drawWire(b(4, 1), b(4, 5));
    Node& joint = *f.nodeAt(b(4, 1));
    // No button is pressed: resting the pointer on the joint is enough to mark what a delete would
    // take with it, both wires and their free ends included.
    f.toolbox.tool = Tool::remove;
    f.pointer = b(4, 1);
    f.scene.advanceSeconds(0.45);
    EXPECT_EQ(joint.highlight.startColor, red);
    EXPECT_EQ(f.nodeAt(b(1, 1))->highlight.startColor, red);  // a free end shows it too
    for (auto w : joint.wires) EXPECT_EQ(f.board().wire(w)->highlight.startColor, red);

    f.scene.advanceSeconds(0.5);
    f.press(Tool::move, b(1, 1));
    f.scene.advanceSeconds(0.45);
    // Asks the move tool which node it holds, so the colour is checked on the node really being
    // carried.
    Node& moving = *f.board().node(f.controller.moveTool().carriedNode());
    EXPECT_EQ(moving.highlight.startColor, magenta);
    EXPECT_EQ(f.board().wire(moving.wires[0])->highlight.startColor, magenta);
    f.release(b(1, 1));
}

// The smallest level flow a test can create: it counts requests for the settings menu, while the
// mode flags come from the base class.
struct ChallengeLevel final : game::LevelFlow {
    void openSettingsMenu(engine::Vec3) override { ++opened; }
    int opened = 0;
};

TEST(Delete, AChallengeLevelKeepsItsComponentsUnlessEditingOrLoading) {
    struct Case {
        // The first two are the level's flags, the last is the expected outcome.
        bool editor, loading, deleted;
    };
    // Plain play protects the component; editing or loading, each on its own, lifts that
    // protection.
    for (const Case k :
         {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        // Declared before the fixture, which uses it through a pointer, so it is destroyed after
        // it.
        ChallengeLevel level;
        level.enableLevelMode = true;
        level.enableLevelEditorMode = k.editor;
        level.isLevelLoading = k.loading;
        game::EditorCollaborators collaborators;
        collaborators.levelFlow = &level;
        BoardFixture f(collaborators);
        const auto resistor = f.placeElement(ElementType::RESISTOR, b(10, 10));
        f.recorder.edits.clear();
        f.deleteAt(b(10, 10));
        EXPECT_EQ(f.element(resistor) == nullptr, k.deleted);
        // A refused delete must not be recorded, or a replay would repeat an edit that never
        // happened.
        EXPECT_EQ(f.recorder.edits.size(), k.deleted ? 1u : 0u);
    }
}

}  // namespace
