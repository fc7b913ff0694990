#pragma once
// The board edit controller: builds the board, turns pointer gestures into board edits through
// the active tool, records each finished edit once, highlights what a release would act on, and
// clears the board. Every operation takes the world position it acts at, so a replay acts exactly
// like the player's gesture at the recorded position.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/scene.h"
#include "game/board/board.h"
#include "game/board/elements_parent.h"
#include "game/board/grid_v2.h"

namespace game {

class EditRecorder;
class LedColorDialog;
class LevelFlow;
class ResistanceDialog;
class RotateDialog;
class SimulationControl;
class Toolbox;

enum class EditStatus : std::int32_t { ADD_NODE = 0, MOVE_NODE = 1, MOVE_ELEMENT = 2, NONE = 3 };

// Whatever is absent is a feature the board goes without: no toolbox means no active tool.
// connect() subscribes to the toolbox's and the menus' callbacks; connecting again replaces those
// subscriptions, and they end with the controller. Each collaborator must outlive the
// controller's last call to it.
struct BoardCollaborators {
    Toolbox* toolbox = nullptr;
    EditRecorder* commandHandler = nullptr;
    SimulationControl* simulationHandler = nullptr;
    LevelFlow* levelMakerHandler = nullptr;
    ResistanceDialog* resistanceMenu = nullptr;
    LedColorDialog* ledMenu = nullptr;
    RotateDialog* rotateMenu = nullptr;
    // Where the pointer stands in the world, for the highlights of the refresh tick; without it
    // nothing is highlighted between presses.
    std::function<engine::Vec3()> pointer;
};

struct BoardSettings {
    std::int32_t xGridBlockCount = 200;
    std::int32_t yGridBlockCount = 200;
    GridBlocksParent gridBlocksParent;
    float refreshTime = 0.4f;
};

class GridParentController {
  public:
    // Builds the grid and the board. The scene drives the board each fixed step, so the
    // controller must live as long as its scene keeps stepping.
    explicit GridParentController(engine::Scene& scene, BoardSettings settings = {});
    GridParentController(const GridParentController&) = delete;
    GridParentController& operator=(const GridParentController&) = delete;

    // Scene start: finds the collaborators and subscribes to the toolbox and the menus.
    void connect(const BoardCollaborators& collaborators);

    // Pointer events from the input router, at the pointer's world position; begin-drag and
    // end-drag need no handler.
    void onLeftClickDown(engine::Vec3 at);
    void onDrag(engine::Vec3 at);
    void onLeftClickUp(engine::Vec3 at);

    // Public operations, also driven by the command replays, each at a world position.
    void drawStart(engine::Vec3 at);
    void drawEnd(engine::Vec3 at);
    void moveStart(engine::Vec3 at);
    void moveDrag(engine::Vec3 at);
    void moveEnd();
    void deleteItem(engine::Vec3 at);
    void showDeleteHighlights(engine::Vec3 at);
    void showSettingsHighlights(engine::Vec3 at);
    void toggleSimulation(bool isSelected);
    // Lets go of whatever the pointer holds, recording nothing: a half-drawn wire goes, a moved
    // node or element goes back to where it stood, a new element not yet placed is dropped.
    // A replay that meets a held gesture starts from the board as it was before the press.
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

    GridV2& grid() { return grid_; }
    const GridV2& grid() const { return grid_; }
    Board& board() { return board_; }
    const Board& board() const { return board_; }
    ElementsParent& elementsParent() { return elementsParent_; }
    const ElementsParent& elementsParent() const { return elementsParent_; }

    std::int32_t nodeIdCounter = 1;  // never reset, not even by the clears
    float refreshTime;
    float timer = 0;
    EditStatus editStatus = EditStatus::ADD_NODE;

    GridBlock* currentGridBlock = nullptr;
    NodeHandle currentNode;
    WireHandle currentWire;
    ElementHandle currentElement;
    GridBlock* previousGridBlock = nullptr;
    NodeHandle previousNode;
    NodeHandle fakeNode;  // the marker at the loose end of a wire being drawn

  private:
    struct DeletePick {
        NodeHandle node;
        ElementHandle element;
        WireHandle wire;
        bool any() const { return node || element || wire; }
    };

    // A press whose release never came leaves its gesture open; the next press closes it: a
    // half-drawn wire goes, a moved node or element is put down as a release would.
    void finishOpenGesture();
    void dragLooseEnd(engine::Vec3 at);
    void refreshAllCurrent(engine::Vec3 at);
    bool hasNode(const GridBlock& gridBlock) const;
    NodeHandle createNodeOnCurrentGridBlock();
    void createFakeNode(engine::Vec3 position);
    void destroyFakeNode();
    bool isDrawingWire() const;
    void clearCurrentRefs();
    bool hasFlyingWire(const GridBlock& gridBlock, NodeHandle movingNode) const;
    std::vector<WireHandle> getFlyingWiresOverANode(const Node& node) const;
    void splitFlyingWiresIfAny(NodeHandle node);
    // Whether a live wire other than the one being drawn runs from `from` to `to`.
    bool joinedByAnotherWire(const Node& from, NodeHandle to) const;
    DeletePick pickForDelete(engine::Vec3 point) const;
    bool componentsMayBeDeleted() const;
    // Every node left once the elements are gone, with its wires.
    void clearNodes();
    void refreshTick(float step);

    GridV2 grid_;
    Board board_;
    ElementsParent elementsParent_;
    BoardCollaborators collaborators_;
    engine::Subscription toggleSubscription_;
    engine::Subscription fixedUpdate_;
};

}  // namespace game
