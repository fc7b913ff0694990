/*
 * Pointer presses, drags and releases are routed by the toolbox's active tool to wire drawing,
 * node or element moves, deletion, new elements or the settings menus. The gesture in progress
 * lives in shared fields: editStatus, the current and previous node, block and wire references,
 * and the fake node. A press fills them, a release or a cancel empties them, and the clears reset
 * them so no handle outlives its board. While the simulate tool is on, presses and drags are
 * ignored and releases go to the simulation instead.
 */
#include "game/board/grid_parent_controller.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/board/edit_recorder.h"
#include "game/board/level_flow.h"
#include "game/board/simulation_control.h"
#include "game/board/toolbox.h"

namespace game {

// The members depend on their declaration order: the board takes its cell size from the grid, and
// the element registry holds references to both, so grid_ must stay declared before board_, and
// board_ before elementsParent_.
GridParentController::GridParentController(engine::Scene& scene, BoardSettings settings)
    : refreshTime(settings.refreshTime),
      grid_(settings.xGridBlockCount, settings.yGridBlockCount,
            static_cast<float>(settings.gridBlocksParent.getGridBlockWidth()), Vec3{0, 0, 0}),
      board_(scene, grid_.GetCellSize()),
      elementsParent_(board_, grid_) {
    // There is no command recorder yet; connect() makes this call again with the real one.
    elementsParent_.setRefs(nullptr, refreshTime);
    const float c = grid_.GetCellSize();
    // Centres are computed without the origin, which holds only because the grid was built at
    // zero. With a cell size of 1, block (3, 5) gets the centre (3.5, 5.5).
    for (std::int32_t x = 0; x < grid_.GetWidth(); ++x) {
        for (std::int32_t y = 0; y < grid_.GetHeight(); ++y) {
            grid_.SetValue(x, y,
                           GridBlock{{static_cast<float>(x) * c + c / 2,
                                      static_cast<float>(y) * c + c / 2, 0}});
        }
    }
    fixedUpdate_ = scene.onFixedUpdate(
        [this] { refreshTick(static_cast<float>(engine::FrameClock::kFixedDeltaTime)); });
}

void GridParentController::connect(const BoardCollaborators& collaborators) {
    collaborators_ = collaborators;
    editStatus = EditStatus::ADD_NODE;
    elementsParent_.setRefs(collaborators.commandHandler, refreshTime);
    elementsParent_.setMenus(collaborators.resistanceMenu, collaborators.ledMenu,
                             collaborators.rotateMenu);
    // Replacing the subscription ends the previous one, so a toolbox connected again still
    // starts the simulation once per toggle.
    toggleSubscription_ = collaborators.toolbox
                              ? collaborators.toolbox->toggleSimulationAction.subscribe(
                                    [this](bool on) { toggleSimulation(on); })
                              : engine::Subscription{};
}

// With the default settings the cell size is 1 and the grid 200 by 200, so the corners are (0, 0),
// (200, 0), (200, 200) and (0, 200).
std::array<engine::Vec3, 4> GridParentController::cameraConfinePath() const {
    const Vec3 o = grid_.GetOriginPosition();
    const float w = static_cast<float>(grid_.GetWidth()) * grid_.GetCellSize();
    const float h = static_cast<float>(grid_.GetHeight()) * grid_.GetCellSize();
    return {Vec3{o.x, o.y, 0}, Vec3{o.x + w, o.y, 0}, Vec3{o.x + w, o.y + h, 0},
            Vec3{o.x, o.y + h, 0}};
}

void GridParentController::onLeftClickDown(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    // The board's bound holds the player's new parts and wires only: a replayed history
    // rebuilds whole, since a circuit saved before the bound may hold more.
    if (tools->isLineDraw()) {
        if (board_.roomForWire()) drawStart(at);
    } else if (tools->isMove()) {
        moveStart(at);
    } else if (tools->isAddElement()) {
        // Closing comes before the room check, so a gesture left open is ended even when the board
        // has no room for another element.
        finishOpenGesture();
        if (board_.roomForElement())
            elementsParent_.OnAddElementTemp(tools->getSelectedElementType(), at);
    }
}

// A half-drawn wire has no second node to keep, so it is destroyed, while a move already has a
// result and ends through moveEnd(), just as a release would end it.
void GridParentController::finishOpenGesture() {
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    destroyFakeNode();
    if (editStatus == EditStatus::MOVE_NODE || editStatus == EditStatus::MOVE_ELEMENT) moveEnd();
}

void GridParentController::onDrag(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    if (tools->isLineDraw()) {
        dragLooseEnd(at);
    } else if (tools->isMove()) {
        moveDrag(at);
    } else if (tools->isAddElement()) {
        elementsParent_.OnElementDrag(at);
    }
}

void GridParentController::onLeftClickUp(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools) return;
    if (tools->isSimulate()) {
        if (collaborators_.simulationHandler) collaborators_.simulationHandler->onLeftClickUp(at);
    } else if (tools->isLineDraw()) {
        drawEnd(at);
    } else if (tools->isMove()) {
        moveEnd();
    } else if (tools->isDelete()) {
        // A gesture the delete tool took over has no release of its own coming: this one ends
        // it, so the next delete finds the board free.
        if (isDrawingWire() || editStatus == EditStatus::MOVE_NODE ||
            editStatus == EditStatus::MOVE_ELEMENT) {
            finishOpenGesture();
        } else {
            deleteItem(at);
        }
    } else if (tools->isAddElement()) {
        // The counter goes in and its new value comes back, so node numbering continues from one
        // element to the next.
        nodeIdCounter = elementsParent_.finalizeAddedTempElement(nodeIdCounter);
    } else if (tools->isSettings() || tools->isRotate()) {
        // Decide on what is under the release, not on what an earlier tick highlighted.
        showSettingsHighlights(at);
        // Releasing over a spot with no live element opens no menu.
        if (!board_.live(currentElement)) return;
        if (tools->isSettings()) {
            elementsParent_.openElementSettings(currentElement);
        } else {
            elementsParent_.openRotateMenu(currentElement);
        }
    } else if (tools->isLevelSettings()) {
        if (collaborators_.levelMakerHandler)
            collaborators_.levelMakerHandler->openSettingsMenu(at);
    }
}

bool GridParentController::hasNode(const GridBlock& gridBlock) const {
    return board_.nodeMap.contains(gridBlock.center);
}

// The node is cleared first, so a point off the grid leaves both the node and the block empty
// instead of keeping those of an earlier position. The current wire is left alone, because a wire
// may be in the middle of being drawn.
void GridParentController::refreshAllCurrent(engine::Vec3 at) {
    currentNode = {};
    currentGridBlock = grid_.GetValue(at);
    if (!currentGridBlock) return;
    APP_LOG_FRAME("currentGridB position:" << currentGridBlock->center);
    currentNode = board_.nodeAt(currentGridBlock->center);
}

// currentElement is not touched here; clearNodes() resets it separately.
void GridParentController::clearCurrentRefs() {
    currentNode = {};
    currentGridBlock = nullptr;
    currentWire = {};
}

// A wire counts as being drawn while it is live but its second end is not a live node. Once nodeB
// is live the wire is finished, and the cancel and clear paths no longer treat it as a loose one.
bool GridParentController::isDrawingWire() const {
    const Wire* wire = board_.live(currentWire) ? board_.wire(currentWire) : nullptr;
    return wire && !board_.live(wire->nodeB);
}

// currentGridBlock must not be null. The node also has to enter the map, since hasNode(), nodeAt()
// and the sweep in clearNodes() find nodes only there.
NodeHandle GridParentController::createNodeOnCurrentGridBlock() {
    const NodeHandle node = board_.createNode(currentGridBlock->center);
    board_.addNode(currentGridBlock->center, node);
    return node;
}

// The marker is never added to the node map, so the sweep in clearNodes() cannot find it and
// destroyFakeNode() has to remove it. Its id of -1 lies outside the counter's range, which starts
// at 1.
void GridParentController::createFakeNode(engine::Vec3 position) {
    fakeNode = board_.createNode(position, true);
    board_.node(fakeNode)->setNodeId(-1);
}

void GridParentController::destroyFakeNode() {
    if (board_.live(fakeNode)) board_.destroy(fakeNode);
    fakeNode = {};
}

// Wires ending on the moving node are skipped, because they travel with it and must not block its
// own move. When the handle resolves to no node, any wire found at the centre counts.
bool GridParentController::hasFlyingWire(const GridBlock& gridBlock, NodeHandle movingNode) const {
    const Node* moving = board_.node(movingNode);
    for (const BoardHit& hit : board_.pointQuery(gridBlock.center)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        if (wire && !(moving && wire->hasNode(*moving))) return true;
    }
    return false;
}

// Only wires that pass over the node without ending on it are returned.
std::vector<WireHandle> GridParentController::getFlyingWiresOverANode(const Node& node) const {
    std::vector<WireHandle> flying;
    for (const BoardHit& hit : board_.pointQuery(node.nodePoint)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        if (wire && !wire->hasNode(node)) flying.push_back(hit.wire);
    }
    return flying;
}

void GridParentController::toggleSimulation(bool isSelected) {
    APP_LOG("Is Selected:" << detail::boolText(isSelected));
    if (!collaborators_.simulationHandler) return;
    if (isSelected) {
        collaborators_.simulationHandler->simulateStart();
    } else {
        collaborators_.simulationHandler->simulateStop();
    }
}

void GridParentController::cancelOpenGesture() {
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    destroyFakeNode();
    Node* moving = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
    // A node being moved is out of the map, so setting its position back is not enough: it must be
    // added again under its old block's centre, or lookups there would miss it. This has to run
    // before the status and the previous references are reset below.
    if (editStatus == EditStatus::MOVE_NODE && moving && previousGridBlock) {
        moving->move(previousGridBlock->center);
        board_.addNode(previousGridBlock->center, previousNode);
    }
    elementsParent_.cancelOpenGesture();
    editStatus = EditStatus::NONE;
    clearCurrentRefs();
    previousGridBlock = nullptr;
    previousNode = {};
}

void GridParentController::clearNodes() {
    // A node being moved is out of the map, so the sweep below would miss it.
    if (editStatus == EditStatus::MOVE_NODE && board_.live(previousNode)) {
        board_.node(previousNode)->chainDestroy();
    }
    editStatus = EditStatus::NONE;
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    destroyFakeNode();
    // Sorted, so the same board always clears in the same order.
    std::vector<engine::Vec3> keys;
    // The keys are copied because destroying nodes can change the map, which must not happen while
    // it is being iterated. For the same reason each node is looked up again and checked before it
    // is destroyed.
    keys.reserve(board_.nodeMap.size());
    for (const auto& entry : board_.nodeMap) keys.push_back(entry.first);
    // Ordered by x, then y: (0.5, 1.5) comes before (1.5, 0.5).
    std::sort(keys.begin(), keys.end(),
              [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (const Vec3& key : keys) {
        const NodeHandle node = board_.nodeAt(key);
        if (board_.live(node)) board_.node(node)->chainDestroy();
    }
    clearCurrentRefs();
    currentElement = {};
    previousGridBlock = nullptr;
    previousNode = {};
}

// Elements go first, taking their terminals and the wires on those with them; clearNodes() then
// sweeps up the nodes that remain.
void GridParentController::clearAll() {
    elementsParent_.clearAll();
    if (collaborators_.simulationHandler) collaborators_.simulationHandler->simulateStop();
    if (collaborators_.toolbox) collaborators_.toolbox->resetSimButton();
    clearNodes();
}

// The simulation and its button are left alone here, so a replay has to stop a running simulation
// itself through stopSimulationForReplay().
void GridParentController::clearAllForUndoRedo() {
    elementsParent_.clearAll();
    clearNodes();
}

bool GridParentController::stopSimulationForReplay() {
    SimulationControl* simulation = collaborators_.simulationHandler;
    if (!simulation || !simulation->isRunning()) return false;
    simulation->simulateStop();
    return true;
}

// Nothing here remembers whether the simulation ran before the replay, so call it only when
// stopSimulationForReplay() answered true. Without a toolbox there is no toggle to consult and the
// simulation starts.
void GridParentController::restartSimulationAfterReplay() {
    SimulationControl* simulation = collaborators_.simulationHandler;
    if (!simulation || simulation->isRunning()) return;
    if (collaborators_.toolbox && !collaborators_.toolbox->isSimulate()) return;
    simulation->simulateStart();
}

void GridParentController::clearAllForNewCircuit() {
    clearAll();
    if (collaborators_.commandHandler) collaborators_.commandHandler->clearCurrentCommands();
}

}  // namespace game
