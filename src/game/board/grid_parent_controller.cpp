#include "game/board/grid_parent_controller.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/board/edit_recorder.h"
#include "game/board/level_flow.h"
#include "game/board/simulation_control.h"
#include "game/board/toolbox.h"
#include "game/util/util.h"

namespace game {
namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

constexpr engine::Color kDeleteColor{1, 0, 0, 1};
constexpr engine::Color kMoveColor{1, 0, 1, 1};
constexpr engine::Color kDrawColor{0, 1, 1, 1};
constexpr engine::Color kSettingsColor{1, 0, 1, 1};

}  // namespace

GridParentController::GridParentController(engine::Scene& scene, const BoardSettings& settings)
    : refreshTime(settings.refreshTime),
      grid_(settings.xGridBlockCount, settings.yGridBlockCount,
            static_cast<float>(settings.gridBlocksParent.getGridBlockWidth()), Vec3{0, 0, 0}),
      board_(scene, grid_.GetCellSize()),
      elementsParent_(board_, grid_) {
    elementsParent_.setRefs(nullptr, refreshTime);
    const float c = grid_.GetCellSize();
    for (std::int32_t x = 0; x < grid_.GetWidth(); ++x) {
        for (std::int32_t y = 0; y < grid_.GetHeight(); ++y) {
            grid_.SetValue(x, y, GridBlock{{static_cast<float>(x) * c + c / 2, static_cast<float>(y) * c + c / 2, 0}});
        }
    }
    scene.onFixedUpdate([this] { refreshTick(static_cast<float>(engine::FrameClock::kFixedDeltaTime)); });
}

void GridParentController::connect(const BoardCollaborators& collaborators) {
    collaborators_ = collaborators;
    editStatus = EditStatus::ADD_NODE;
    elementsParent_.setRefs(collaborators.commandHandler, refreshTime);
    elementsParent_.setMenus(collaborators.resistanceMenu, collaborators.ledMenu, collaborators.rotateMenu);
    if (collaborators.toolbox) {
        collaborators.toolbox->toggleSimulationAction.subscribe([this](bool on) { toggleSimulation(on); });
    }
}

std::array<engine::Vec3, 4> GridParentController::cameraConfinePath() const {
    const Vec3 o = grid_.GetOriginPosition();
    const float w = static_cast<float>(grid_.GetWidth()) * grid_.GetCellSize();
    const float h = static_cast<float>(grid_.GetHeight()) * grid_.GetCellSize();
    return {Vec3{o.x, o.y, 0}, Vec3{o.x + w, o.y, 0}, Vec3{o.x + w, o.y + h, 0}, Vec3{o.x, o.y + h, 0}};
}

// ---- pointer dispatch ----

void GridParentController::onLeftClickDown() {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    if (tools->isLineDraw()) {
        drawStart();
    } else if (tools->isMove()) {
        moveStart();
    } else if (tools->isAddElement()) {
        elementsParent_.OnAddElementTemp(tools->getSelectedElementType());
    }
}

void GridParentController::onDrag() {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    if (tools->isLineDraw()) {
        dragLooseEnd();
    } else if (tools->isMove()) {
        moveDrag();
    } else if (tools->isAddElement()) {
        elementsParent_.OnElementDrag();
    }
}

void GridParentController::onLeftClickUp() {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools) return;
    if (tools->isSimulate()) {
        if (collaborators_.simulationHandler) collaborators_.simulationHandler->onLeftClickUp();
    } else if (tools->isLineDraw()) {
        drawEnd();
    } else if (tools->isMove()) {
        moveEnd();
    } else if (tools->isDelete()) {
        deleteItem();
    } else if (tools->isAddElement()) {
        nodeIdCounter = elementsParent_.finalizeAddedTempElement(nodeIdCounter);
    } else if (tools->isSettings() || tools->isRotate()) {
        // Decide on what is under the release, not on what an earlier tick highlighted.
        showSettingsHighlights();
        if (!board_.live(currentElement)) return;
        if (tools->isSettings()) {
            elementsParent_.openElementSettings(currentElement);
        } else {
            elementsParent_.openRotateMenu(currentElement);
        }
    } else if (tools->isLevelSettings()) {
        if (collaborators_.levelMakerHandler) collaborators_.levelMakerHandler->openSettingsMenu();
    }
}

// ---- lookups ----

GridBlock* GridParentController::getCurrentGridBlock() { return grid_.GetValue(Util::GetMouseWorldPosition()); }

bool GridParentController::hasNode(const GridBlock& gridBlock) const {
    return board_.nodeMap.contains(gridBlock.center);
}

void GridParentController::refreshAllCurrent() {
    currentNode = {};
    currentGridBlock = getCurrentGridBlock();
    if (!currentGridBlock) return;
    APP_LOG("currentGridB position:" << currentGridBlock->center);
    currentNode = board_.nodeAt(currentGridBlock->center);
}

void GridParentController::clearCurrentRefs() {
    currentNode = {};
    currentGridBlock = nullptr;
    currentWire = {};
}

bool GridParentController::isDrawingWire() const {
    const Wire* wire = board_.live(currentWire) ? board_.wire(currentWire) : nullptr;
    return wire && !board_.live(wire->nodeB);
}

NodeHandle GridParentController::createNodeOnCurrentGridBlock() {
    const NodeHandle node = board_.createNode(currentGridBlock->center);
    board_.addNode(currentGridBlock->center, node);
    return node;
}

void GridParentController::createFakeNode(engine::Vec3 position) {
    fakeNode = board_.createNode(position, true);
    board_.node(fakeNode)->nodeId = -1;
}

void GridParentController::destroyFakeNode() {
    if (board_.live(fakeNode)) board_.destroy(fakeNode);
    fakeNode = {};
}

bool GridParentController::hasFlyingWire(const GridBlock& gridBlock, NodeHandle movingNode) const {
    const Node* moving = board_.node(movingNode);
    for (const BoardHit& hit : board_.pointQuery(gridBlock.center)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        if (wire && !(moving && wire->hasNode(*moving))) return true;
    }
    return false;
}

std::vector<WireHandle> GridParentController::getFlyingWiresOverANode(const Node& node) const {
    std::vector<WireHandle> flying;
    for (const BoardHit& hit : board_.pointQuery(node.nodePoint)) {
        if (hit.tag != BoardTag::wire) continue;
        const Wire* wire = board_.wire(hit.wire);
        if (wire && !wire->hasNode(node)) flying.push_back(hit.wire);
    }
    return flying;
}

// ---- drawing ----

void GridParentController::drawStart() {
    // A press that never saw its release leaves a half-drawn wire behind; it goes first.
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    refreshAllCurrent();
    if (!currentGridBlock || (currentGridBlock->hasElement && !currentNode)) return;
    if (!currentNode) {
        currentNode = createNodeOnCurrentGridBlock();
        Node& node = *board_.node(currentNode);
        node.nodeId = nodeIdCounter;
        node.initNodeId = nodeIdCounter;
        ++nodeIdCounter;
    }
    currentWire = board_.createWire();
    Wire& wire = *board_.wire(currentWire);
    wire.setNodeA(currentNode);
    board_.node(currentNode)->addWire(currentWire);
    editStatus = EditStatus::ADD_NODE;
}

void GridParentController::dragLooseEnd() {
    if (editStatus != EditStatus::ADD_NODE || !isDrawingWire()) return;
    const GridBlock* block = getCurrentGridBlock();
    if (!block || (block->hasElement && !hasNode(*block))) return;
    if (!board_.wire(currentWire)->setNodeBPosition(block->center)) return;
    if (!hasNode(*block)) {
        if (board_.live(fakeNode)) {
            board_.node(fakeNode)->move(block->center);
        } else {
            createFakeNode(block->center);
        }
    } else {
        destroyFakeNode();
    }
}

void GridParentController::drawEnd() {
    previousGridBlock = currentGridBlock;
    previousNode = currentNode;
    refreshAllCurrent();
    Node* previous = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
    const bool releasable = currentGridBlock && (!currentGridBlock->hasElement || currentNode);
    if (editStatus == EditStatus::ADD_NODE && isDrawingWire() && releasable && previous) {
        Wire& wire = *board_.wire(currentWire);
        Node* current = board_.node(currentNode);
        if (current && engine::approxEqual(current->nodePoint, previous->nodePoint)) {
            if (previous->isEndNode()) {
                board_.removeNode(*previous);
                board_.destroy(previousNode);
            } else {
                std::erase(previous->wires, currentWire);
                previous->isSingleNode = previous->wires.size() < 3;
            }
            board_.destroy(currentWire);
        } else {
            if (!current) {
                currentNode = createNodeOnCurrentGridBlock();
                current = board_.node(currentNode);
                current->nodeId = nodeIdCounter;
                current->initNodeId = nodeIdCounter;
                ++nodeIdCounter;
                wire.setNodeB(currentNode);
                current->addWire(currentWire);
                splitFlyingWiresIfAny(currentNode);
                splitFlyingWiresIfAny(previousNode);
                wire.syncNodeIds();
                APP_LOG("preId:" << previous->nodeId << "  currId:" << current->nodeId);
            } else {
                wire.setNodeB(currentNode);
                current->addWire(currentWire);
                wire.syncNodeIds();
                splitFlyingWiresIfAny(currentNode);
                splitFlyingWiresIfAny(previousNode);
            }
            if (collaborators_.commandHandler) {
                collaborators_.commandHandler->addNode(previous->nodePoint, current->nodePoint);
            }
        }
    } else if (isDrawingWire()) {
        board_.wire(currentWire)->chainDestroy();
    } else if (previous && previous->elements.empty() &&
               std::none_of(previous->wires.begin(), previous->wires.end(),
                            [&](WireHandle w) { return board_.live(w); })) {
        // Only a node left with no wire at all goes: one that still carries a wire would leave
        // that wire with a dangling end.
        board_.removeNode(*previous);
        board_.destroy(previousNode);
    }
    previousGridBlock = nullptr;
    clearCurrentRefs();
    editStatus = EditStatus::NONE;
    destroyFakeNode();
}

void GridParentController::splitFlyingWiresIfAny(NodeHandle nodeHandle) {
    Node* node = board_.live(nodeHandle) ? board_.node(nodeHandle) : nullptr;
    if (!node) return;
    for (WireHandle flyingHandle : getFlyingWiresOverANode(*node)) {
        Wire* flying = board_.wire(flyingHandle);
        Node* oldEnd = board_.live(flying->nodeB) ? board_.node(flying->nodeB) : nullptr;
        if (!oldEnd) continue;
        const WireHandle splitHandle = board_.createWire();
        Wire& split = *board_.wire(splitHandle);
        split.setNodeA(nodeHandle);
        split.setNodeB(flying->nodeB);
        oldEnd->addWire(splitHandle);
        oldEnd->removeWire(flyingHandle);
        flying->setNodeB(nodeHandle);
        node->addWire(splitHandle);
        node->addWire(flyingHandle);
        flying->syncNodeIds();
        split.syncNodeIds();
    }
}

// ---- moving a free node ----

void GridParentController::moveStart() {
    refreshAllCurrent();
    if (!currentGridBlock) return;
    if (!currentGridBlock->hasElement && currentNode) {
        previousGridBlock = currentGridBlock;
        previousNode = currentNode;
        board_.removeNode(*board_.node(previousNode));
        editStatus = EditStatus::MOVE_NODE;
    } else if (currentGridBlock->hasElement) {
        elementsParent_.OnElementMoveStart();
        editStatus = EditStatus::MOVE_ELEMENT;
    }
}

void GridParentController::moveDrag() {
    refreshAllCurrent();
    if (!currentGridBlock) return;
    if (editStatus == EditStatus::MOVE_NODE) {
        Node* moving = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
        if (moving && !currentGridBlock->hasElement && !currentNode &&
            !hasFlyingWire(*currentGridBlock, previousNode)) {
            moving->move(currentGridBlock->center);
        }
    } else if (editStatus == EditStatus::MOVE_ELEMENT) {
        elementsParent_.OnElementDrag();
    }
}

void GridParentController::moveEnd() {
    if (editStatus == EditStatus::MOVE_NODE) {
        Node* moving = board_.live(previousNode) ? board_.node(previousNode) : nullptr;
        if (moving && previousGridBlock) {
            // The node goes back into the map where it actually stands, which is where the last
            // accepted drag step left it, and the move is recorded to that point: map keys
            // always equal node points, and a replay lands on the same block.
            board_.addNode(moving->nodePoint, previousNode);
            if (collaborators_.commandHandler) {
                collaborators_.commandHandler->addMove(previousGridBlock->center, moving->nodePoint);
            }
        }
    } else if (editStatus == EditStatus::MOVE_ELEMENT) {
        elementsParent_.OnElementMoveEnd();
    }
    editStatus = EditStatus::NONE;
    clearCurrentRefs();
    previousGridBlock = nullptr;
    previousNode = {};
}

// ---- deleting and highlights ----

GridParentController::DeletePick GridParentController::pickForDelete(engine::Vec3 point) const {
    NodeHandle node;
    ElementHandle element;
    WireHandle wire;
    for (const BoardHit& hit : board_.pointQuery(point)) {
        if (hit.tag == BoardTag::node) {
            node = hit.node;
            break;
        }
        if (hit.tag == BoardTag::element) {
            element = hit.element;
            break;
        }
        wire = hit.wire;
    }
    // A terminal ends the walk but is never chosen; only a wire met before it can be.
    if (node && board_.node(node)->elements.empty()) return {node, {}, {}};
    if (element) return {{}, element, {}};
    return {{}, {}, wire};
}

void GridParentController::showDeleteHighlights() {
    const DeletePick pick = pickForDelete(Util::GetMouseWorldPosition());
    if (!pick.any()) return;
    currentNode = pick.node;
    currentElement = pick.element;
    currentWire = pick.wire;
    if (Node* node = board_.node(pick.node)) {
        node->triggerColorLerp(kDeleteColor, true);
    } else if (Element* element = board_.element(pick.element)) {
        element->triggerColorLerp(kDeleteColor);
    } else if (Wire* wire = board_.wire(pick.wire)) {
        wire->triggerColorLerp(kDeleteColor, true);
    }
}

bool GridParentController::componentsMayBeDeleted() const {
    const LevelFlow* level = collaborators_.levelMakerHandler;
    return !level || !level->enableLevelMode || level->enableLevelEditorMode || level->isLevelLoading;
}

void GridParentController::deleteItem() {
    // What is under the pointer now decides, so the recorded position replays the same delete.
    const engine::Vec3 pointer = Util::GetMouseWorldPosition();
    const DeletePick pick = pickForDelete(pointer);
    currentNode = pick.node;
    currentElement = pick.element;
    currentWire = pick.wire;
    if (board_.live(currentElement) && componentsMayBeDeleted()) {
        elementsParent_.chainDestroy(currentElement);
    } else if (board_.live(currentNode) && board_.node(currentNode)->elements.empty()) {
        board_.node(currentNode)->chainDestroy();
    } else if (board_.live(currentWire)) {
        board_.wire(currentWire)->chainDestroy();
    } else {
        return;
    }
    if (collaborators_.commandHandler) collaborators_.commandHandler->addDelete({pointer.x, pointer.y, 0});
}

void GridParentController::showSettingsHighlights() {
    currentElement = {};
    for (const BoardHit& hit : board_.pointQuery(Util::GetMouseWorldPosition())) {
        if (hit.tag != BoardTag::element) continue;
        board_.element(hit.element)->triggerColorLerp(kSettingsColor);
        currentElement = hit.element;
        currentNode = {};
        currentWire = {};
        return;
    }
}

void GridParentController::refreshTick(float step) {
    timer += step;
    if (timer <= refreshTime) return;
    timer = 0;
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    if (tools->isDelete()) {
        showDeleteHighlights();
    } else if (tools->isMove()) {
        if (editStatus != EditStatus::MOVE_NODE || !board_.live(previousNode)) return;
        Node& moving = *board_.node(previousNode);
        moving.triggerColorLerp(kMoveColor, false);
        for (WireHandle w : moving.wires) {
            if (Wire* wire = board_.wire(w)) wire->triggerColorLerp(kMoveColor, false);
        }
    } else if (tools->isLineDraw()) {
        if (editStatus != EditStatus::ADD_NODE) return;
        if (board_.live(fakeNode)) board_.node(fakeNode)->triggerColorLerp(kDrawColor, false);
        if (board_.live(currentWire)) {
            Wire& wire = *board_.wire(currentWire);
            wire.triggerColorLerp(kDrawColor, true);
            const engine::Vec3 looseEnd = wire.getNodeBPosition();
            if (!board_.live(wire.nodeB) && !engine::approxEqual(looseEnd, {})) {
                for (const BoardHit& hit : board_.pointQuery(looseEnd)) {
                    if (hit.tag == BoardTag::wire) board_.wire(hit.wire)->triggerColorLerp(kDrawColor, false);
                }
            }
        } else if (board_.live(currentNode)) {
            board_.node(currentNode)->triggerColorLerp(kDrawColor, false);
        }
    } else if (tools->isSettings() || tools->isRotate()) {
        showSettingsHighlights();
    }
}

// ---- simulation and clears ----

void GridParentController::toggleSimulation(bool isSelected) {
    APP_LOG("Is Selected:" << boolText(isSelected));
    if (!collaborators_.simulationHandler) return;
    if (isSelected) {
        collaborators_.simulationHandler->simulateStart();
    } else {
        collaborators_.simulationHandler->simulateStop();
    }
}

void GridParentController::clearNodes() {
    if (isDrawingWire()) board_.wire(currentWire)->chainDestroy();
    destroyFakeNode();
    // Sorted, so the same board always clears in the same order.
    std::vector<engine::Vec3> keys;
    keys.reserve(board_.nodeMap.size());
    for (const auto& entry : board_.nodeMap) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (const Vec3& key : keys) {
        const NodeHandle node = board_.nodeAt(key);
        if (board_.live(node)) board_.node(node)->chainDestroy();
    }
    clearCurrentRefs();
    currentElement = {};
    previousGridBlock = nullptr;
    previousNode = {};
}

void GridParentController::clearAll() {
    elementsParent_.clearAll();
    if (collaborators_.simulationHandler) collaborators_.simulationHandler->simulateStop();
    if (collaborators_.toolbox) collaborators_.toolbox->resetSimButton();
    clearNodes();
}

void GridParentController::clearAllForUndoRedo() {
    elementsParent_.clearAll();
    clearNodes();
}

void GridParentController::clearAllForNewCircuit() {
    clearAll();
    if (collaborators_.commandHandler) collaborators_.commandHandler->clearCurrentCommands();
}

}  // namespace game
