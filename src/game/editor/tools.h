#pragma once
// The tools whose gesture spans a press, drags and a release. Each is a small state machine:
// idle, or open with a preview on the board that follows the pointer; the release hands the
// model one command, and letting go (cancel) leaves the board as it was before the press.
#include "engine/vec.h"
#include "game/board/board_model.h"

namespace game {

// A wire from the pressed block to the released one. The preview is a wire from the start to
// the pointer with a marker at its loose end; it takes no node id and nothing finds it by
// position.
class LineTool {
  public:
    explicit LineTool(BoardModel& model) : model_(model) {}
    ~LineTool() { cancel(); }
    LineTool(const LineTool&) = delete;
    LineTool& operator=(const LineTool&) = delete;

    bool open() const { return static_cast<bool>(wire_); }
    WireHandle wire() const { return wire_; }
    NodeHandle looseEnd() const { return looseEnd_; }
    // Opens on a block where a wire may start: any block but an element's body.
    void press(engine::Vec3 at);
    void drag(engine::Vec3 at);
    void release(engine::Vec3 at);
    void cancel();
    // The refresh tick: pulses the wire and what its loose end would split.
    void pulse();

  private:
    BoardModel& model_;
    engine::Vec3 from_;
    NodeHandle startMarker_;  // where the start block has no node yet
    NodeHandle looseEnd_;     // under the pointer, where it is over no node
    WireHandle wire_;
};

// A free node or a placed element carried from the pressed block to where the pointer leaves
// it. The preview is the real node or element, lifted off the node map and its blocks.
class MoveTool {
  public:
    explicit MoveTool(BoardModel& model) : model_(model) {}
    ~MoveTool() { cancel(); }
    MoveTool(const MoveTool&) = delete;
    MoveTool& operator=(const MoveTool&) = delete;

    bool open() const { return static_cast<bool>(node_) || carryingPart_; }
    NodeHandle carriedNode() const { return node_; }
    void press(engine::Vec3 at);
    void drag(engine::Vec3 at);
    // Puts down what is carried where it stands now, as one move.
    void release();
    void cancel();
    void pulse();

  private:
    // Sets the carried node or element back where it stood and answers the move to submit.
    Move putBack();

    BoardModel& model_;
    engine::Vec3 from_;
    NodeHandle node_;
    bool carryingPart_ = false;
};

// A new element of the chosen kind that follows the pointer and is placed where it stands on
// release; the preview is the element itself, which takes its id at the press.
class AddTool {
  public:
    explicit AddTool(BoardModel& model) : model_(model) {}
    AddTool(const AddTool&) = delete;
    AddTool& operator=(const AddTool&) = delete;

    bool open() const { return model_.parts().previewIsNew(); }
    void press(ElementType elementType, engine::Vec3 at);
    void drag(engine::Vec3 at);
    void release();
    void cancel();

  private:
    BoardModel& model_;
};

}  // namespace game
