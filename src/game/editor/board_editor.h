#pragma once
// The board editor: turns pointer gestures into edits of the board model through the active
// tool, opens the settings and rotate menus on what a release picks and applies their results,
// highlights what a release would act on, and clears the board. Every edit reaches the model as
// one command, so a replay acts exactly like the player's gesture.
#include <array>
#include <functional>

#include "engine/scene.h"
#include "game/board/board_model.h"
#include "game/editor/tools.h"

namespace game {

class EditRecorder;
class LedColorDialog;
class LevelFlow;
class ResistanceDialog;
class RotateDialog;
class SimulationControl;
class Toolbox;

// Whatever is absent is a feature the board goes without: no toolbox means no active tool.
// connect() subscribes to the toolbox's and the menus' callbacks; connecting again replaces those
// subscriptions, and they end with the editor. Each collaborator must outlive the editor's last
// call to it.
struct EditorCollaborators {
    Toolbox* toolbox = nullptr;
    EditRecorder* recorder = nullptr;
    SimulationControl* simulation = nullptr;
    LevelFlow* levelFlow = nullptr;
    ResistanceDialog* resistanceMenu = nullptr;
    LedColorDialog* ledMenu = nullptr;
    RotateDialog* rotateMenu = nullptr;
    // Where the pointer stands in the world, for the highlights of the refresh tick; without it
    // nothing is highlighted between presses.
    std::function<engine::Vec3()> pointer;
};

class BoardEditor {
  public:
    // Builds the board model. The scene drives the board each fixed step, so the editor must
    // live as long as its scene keeps stepping.
    explicit BoardEditor(engine::Scene& scene, BoardSettings settings = {},
                         float refreshTime = 0.4f);
    BoardEditor(const BoardEditor&) = delete;
    BoardEditor& operator=(const BoardEditor&) = delete;

    // Scene start: finds the collaborators and subscribes to the toolbox and the menus.
    void connect(const EditorCollaborators& collaborators);

    // Pointer events from the input router, at the pointer's world position.
    void onLeftClickDown(engine::Vec3 at);
    void onDrag(engine::Vec3 at);
    void onLeftClickUp(engine::Vec3 at);

    // What a delete or a settings release at the point would act on, pulsed.
    void showDeleteHighlights(engine::Vec3 at);
    // The placed element at the point, pulsed; null when there is none.
    ElementHandle showSettingsHighlights(engine::Vec3 at);
    void toggleSimulation(bool isSelected);
    // Lets go of whatever the pointer holds, recording nothing: a half-drawn wire goes, a moved
    // node or element goes back to where it stood, a new element not yet placed is dropped.
    void cancelOpenGesture();
    void clearAll();
    void clearAllForUndoRedo();
    // An undo or redo rebuilds the board under a running simulation: it stops before the
    // replay, so no electron runs along a wire that is gone, and starts again on the new board
    // after it, unless the simulate toggle went off meanwhile. Answers whether it was running.
    bool stopSimulationForReplay();
    void restartSimulationAfterReplay();
    void clearAllForNewCircuit();

    // The camera's confine area: the four grid corners, counter-clockwise from the origin.
    std::array<engine::Vec3, 4> cameraConfinePath() const;

    BoardModel& model() { return model_; }
    GridV2& grid() { return model_.grid(); }
    const GridV2& grid() const { return model_.grid(); }
    Board& board() { return model_.board(); }
    const Board& board() const { return model_.board(); }
    ElementsParent& elementsParent() { return model_.parts(); }
    const ElementsParent& elementsParent() const { return model_.parts(); }

    // Which element the open settings, LED or rotate menu works on.
    ElementHandle selectedElement() const { return selected_; }
    // Whether a press is waiting for its release.
    bool gestureOpen() const { return line_.open() || move_.open() || add_.open(); }
    const LineTool& lineTool() const { return line_; }
    const MoveTool& moveTool() const { return move_; }

    float refreshTime;
    float timer = 0;

  private:
    // A press whose release never came leaves its gesture open; the next press closes it: a
    // half-drawn wire or a new element goes, a moved node or element is put down as a release
    // would.
    void finishOpenGesture();
    void openMenuFor(ElementHandle element, bool rotate);
    // Applies a menu's result to the selected element, where it stands.
    template <class Record, class Value>
    void applyToSelected(Value value);
    void refreshTick(float step);

    BoardModel model_;
    LineTool line_{model_};
    MoveTool move_{model_};
    AddTool add_{model_};
    ElementHandle selected_;
    EditorCollaborators collaborators_;
    engine::Subscription toggleSubscription_;
    engine::Subscription resistanceSubscription_, rotateSubscription_, ledSubscription_;
    engine::Subscription fixedUpdate_;
};

}  // namespace game
