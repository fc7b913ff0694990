// Undo, redo and the order of requests, on a real board.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app_log.h"
#include "game/history/testing/handler_rig.h"

namespace {

using engine::Vec3;
using namespace game;
using game::testing::BoardFixture;
using game::testing::HandlerRig;

Vec3 block(int x, int y) {
    return BoardFixture::block(x, y);
}

// Raises the rig's undo and redo actions and waits for the board to settle. The ASSERT_TRUE in
// undo() and redo() returns from that helper alone: a board that does not settle marks the test
// failed, yet the test body carries on.
class UndoRedo : public ::testing::Test {
  protected:
    void undo() {
        rig.undoAction.raise();
        ASSERT_TRUE(rig.settle());
    }
    void redo() {
        rig.redoAction.raise();
        ASSERT_TRUE(rig.settle());
    }
    std::size_t history() const { return rig.handler.commands().size(); }
    std::size_t redoDepth() const { return rig.handler.reDoCommands().size(); }
    std::size_t wires() { return rig.board.board().liveWireCount(); }

    HandlerRig rig;
};

TEST_F(UndoRedo, OneCommandGoesToTheRedoStackAndComesBack) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    const std::string before = rig.handler.serializeCircuit();

    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    undo();
    const auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);
    EXPECT_EQ(wires(), 0u);
    EXPECT_EQ(history(), 0u);
    EXPECT_EQ(redoDepth(), 1u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[undo]commands size:0  redoCommands Size:1"),
              lines.end());

    redo();
    EXPECT_EQ(wires(), 1u);
    EXPECT_EQ(redoDepth(), 0u);
    EXPECT_EQ(rig.handler.serializeCircuit(), before);
}

TEST_F(UndoRedo, UndoReplaysAllButTheNewestWithoutWaitingForAFrame) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.placeElement(ElementType::RESISTOR, block(10, 10));
    rig.board.drawWire(block(2, 5), block(2, 9));
    // Commands are joined by '|', so cutting at the last one drops the newest: A|B|C becomes A|B.
    // This needs two commands or more; with one, rfind gives npos and substr would keep the whole
    // text.
    const std::string firstTwo =
        rig.handler.serializeCircuit().substr(0, rig.handler.serializeCircuit().rfind('|'));

    const std::uint64_t frame = rig.board.scene.clock().frameCount();
    // Raised directly, without settle(), because the checks below must see the board as the action
    // leaves it; work put off to a later frame would show as a failure.
    rig.undoAction.raise();
    EXPECT_FALSE(rig.handler.isReplaying());
    EXPECT_FALSE(rig.loading.active());
    EXPECT_EQ(rig.board.scene.clock().frameCount(), frame);
    EXPECT_EQ(rig.handler.serializeCircuit(), firstTwo);
    EXPECT_EQ(wires(), 1u);
    EXPECT_EQ(rig.board.elements().elements.size(), 1u);
    EXPECT_EQ(redoDepth(), 1u);
}

TEST_F(UndoRedo, ALiveEditAfterUndoEmptiesTheRedoStack) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.drawWire(block(2, 5), block(2, 9));
    undo();
    ASSERT_EQ(redoDepth(), 1u);
    rig.board.drawWire(block(8, 5), block(8, 9));
    EXPECT_EQ(redoDepth(), 0u);
    // One command was left after the undo and the new wire made two. This redo has nothing to
    // bring back, so both counts stay at 2.
    redo();
    EXPECT_EQ(history(), 2u);
    EXPECT_EQ(wires(), 2u);
}

TEST_F(UndoRedo, TwoUndosAndTwoRedosRestoreTheBoardWithoutALiveEdit) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.drawWire(block(2, 5), block(2, 9));
    const std::string before = rig.handler.serializeCircuit();
    // Replaying the commands an undo keeps must not count as a live edit, or the redo stack would
    // be emptied on the way and never reach a depth of 2.
    undo();
    undo();
    EXPECT_EQ(wires(), 0u);
    EXPECT_EQ(redoDepth(), 2u);
    redo();
    redo();
    EXPECT_EQ(wires(), 2u);
    EXPECT_EQ(redoDepth(), 0u);
    EXPECT_EQ(rig.handler.serializeCircuit(), before);
}

TEST_F(UndoRedo, RequestsDuringARebuildsLeadInWaitTheirTurnAndRunInOrder) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.drawWire(block(2, 5), block(2, 9));
    rig.board.drawWire(block(8, 5), block(8, 9));
    const std::string all = rig.handler.serializeCircuit();
    const std::string firstTwo = all.substr(0, all.rfind('|'));

    rig.handler.buildCircuitDelayed(all, 0.25);
    // Three requests pile up while the lead-in runs. Taken in order after the rebuild, they turn 3
    // commands into 2, then 1, then 2 again, and the redo stack goes 1, 2, 1, as the checks after
    // settle() expect.
    rig.undoAction.raise();
    rig.undoAction.raise();
    rig.redoAction.raise();
    EXPECT_TRUE(rig.loading.active());
    EXPECT_EQ(wires(), 0u);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.handler.serializeCircuit(), firstTwo);
    EXPECT_EQ(redoDepth(), 1u);
    EXPECT_EQ(wires(), 2u);

    // A rebuild asked for behind an undo runs after it; a routine awaiting it resumes only
    // once the rebuilt history is complete.
    rig.undoAction.raise();
    std::string seenWhenBuilt;
    // The lambda captures nothing, because a coroutine keeps its parameters in its frame but
    // reaches captures through the lambda object. The text is held by value; the handler and seen
    // are references that must outlive the routine.
    auto awaitRebuild = [](CommandHandler& handler, std::string circuit,
                           std::string& seen) -> engine::Routine {
        co_await handler.buildCircuit(std::move(circuit), 0, false);
        seen = handler.serializeCircuit();
    };
    rig.board.scene.routines().start(awaitRebuild(rig.handler, all, seenWhenBuilt));
    ASSERT_TRUE(rig.settle());
    rig.board.scene.step();
    EXPECT_EQ(seenWhenBuilt, all);
    EXPECT_EQ(wires(), 3u);
}

TEST_F(UndoRedo, ARefusedRedoStillLetsTheNextLiveEditEmptyTheRedoStack) {
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.drawWire(block(20, 2), block(24, 2));
    undo();
    undo();
    ASSERT_EQ(redoDepth(), 2u);
    // An element nothing recorded now covers the start of the first wire, so its redo is refused.
    rig.recordInto(nullptr);
    ASSERT_TRUE(rig.board.placeElement(ElementType::RESISTOR, block(2, 2)));
    // Recording is back on before the redo, so a history of 0 afterwards means the wire was
    // refused and not merely unrecorded.
    rig.recordInto(&rig.handler);

    redo();
    EXPECT_EQ(history(), 0u);
    // The refused command has left the redo stack all the same: 2 becomes 1. The next live edit
    // must still clear the other one.
    EXPECT_EQ(redoDepth(), 1u);
    rig.board.drawWire(block(2, 9), block(6, 9));
    EXPECT_EQ(redoDepth(), 0u);
}

// Redo pressed while the player holds a node or an element: the held gesture is let go of
// unrecorded, so the redo keeps the rest of the redo stack and records only its own edit.
TEST_F(UndoRedo, RedoDuringAHeldGestureLetsGoOfItAndKeepsTheRedoStack) {
    using game::testing::Tool;
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.board.placeElement(ElementType::RESISTOR, block(20, 20));
    rig.board.drawWire(block(2, 5), block(2, 9));
    rig.board.drawWire(block(8, 5), block(8, 9));
    undo();
    undo();
    ASSERT_EQ(redoDepth(), 2u);

    struct Held {
        Vec3 from, to;
    };
    // The two undos leave the first wire and the resistor; the first round holds a node of that
    // wire, the second the resistor. Each round uses up one redo: the depth goes 2, 1, 0 and the
    // history 2, 3, 4.
    for (const Held held : {Held{block(6, 2), block(6, 4)}, Held{block(20, 20), block(30, 30)}}) {
        const std::size_t depth = redoDepth();
        const std::size_t length = history();
        rig.board.press(Tool::move, held.from);
        rig.board.drag(held.to);
        redo();
        EXPECT_EQ(redoDepth(), depth - 1);
        EXPECT_EQ(history(), length + 1);
        rig.board.release(held.to);
        EXPECT_EQ(history(), length + 1);
    }
    EXPECT_NE(rig.board.nodeAt(block(6, 2)), nullptr);    // back where it stood
    ASSERT_EQ(rig.board.elements().elements.size(), 1u);  // the undo made the board anew
    EXPECT_EQ(rig.board.element(rig.board.elements().elements.front())->position(), block(20, 20));
    EXPECT_TRUE(rig.board.controller.grid().GetValue(block(20, 20))->hasElement);
}

TEST_F(UndoRedo, InALevelUndoNeverGoesBelowTheLevelsOwnElements) {
    rig.levelFlow.enableLevelMode = true;
    // Acts as the floor for undo. The three resistors placed next are recorded as three commands,
    // so the history starts exactly at the floor and the first undo must change nothing.
    rig.handler.currentLevelElementCount = 3;
    for (int x : {4, 10, 16}) rig.board.placeElement(ElementType::RESISTOR, block(x, 190));
    ASSERT_EQ(history(), 3u);

    undo();
    EXPECT_EQ(history(), 3u);
    EXPECT_EQ(redoDepth(), 0u);
    EXPECT_EQ(rig.board.elements().elements.size(), 3u);

    rig.board.drawWire(block(2, 2), block(6, 2));
    undo();
    EXPECT_EQ(history(), 3u);
    EXPECT_EQ(redoDepth(), 1u);
    EXPECT_EQ(rig.board.elements().elements.size(), 3u);
    EXPECT_EQ(wires(), 0u);
}

TEST_F(UndoRedo, UndoOfAnEmptyHistoryClearsTheBoardAndRedoOfNothingDoesNothing) {
    // Drawn unrecorded, the wire is on the board while the history is empty, which lets the test
    // tell a redo that does nothing from an undo that clears the board.
    rig.recordInto(nullptr);
    rig.board.drawWire(block(2, 2), block(6, 2));
    rig.recordInto(&rig.handler);
    redo();
    EXPECT_EQ(wires(), 1u);
    undo();
    EXPECT_EQ(wires(), 0u);
    EXPECT_FALSE(rig.loading.active());
    EXPECT_EQ(redoDepth(), 0u);
}

}  // namespace
