// The delete tool and the refresh tick: what a release would act on, picked by one rule for the
// highlight and for the delete itself.
#include "game/board/edit_recorder.h"
#include "game/board/grid_parent_controller.h"
#include "game/board/level_flow.h"
#include "game/board/toolbox.h"

namespace game {
namespace {

constexpr engine::Color kDeleteColor{1, 0, 0, 1};
constexpr engine::Color kMoveColor{1, 0, 1, 1};
constexpr engine::Color kDrawColor{0, 1, 1, 1};
constexpr engine::Color kSettingsColor{1, 0, 1, 1};

}  // namespace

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

// While a wire is being drawn the node and wire references belong to that gesture; the picks
// leave them alone.
void GridParentController::showDeleteHighlights(engine::Vec3 at) {
    if (isDrawingWire()) return;
    const DeletePick pick = pickForDelete(at);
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
    return !level || !level->enableLevelMode || level->enableLevelEditorMode ||
           level->isLevelLoading;
}

void GridParentController::deleteItem(engine::Vec3 at) {
    if (isDrawingWire()) return;
    // What is under the release decides, so the recorded position replays the same delete.
    const DeletePick pick = pickForDelete(at);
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
    if (collaborators_.commandHandler)
        collaborators_.commandHandler->record(Delete{{at.x, at.y, 0}});
}

void GridParentController::showSettingsHighlights(engine::Vec3 at) {
    // The element is picked even while a wire is half drawn: an element an earlier tick chose
    // must never stand in for what lies under the pointer now. One that an open add still holds
    // is not on the board yet; a setting on it would be recorded before the element itself.
    currentElement = {};
    for (const BoardHit& hit : board_.pointQuery(at)) {
        if (hit.tag != BoardTag::element || !elementsParent_.isPlaced(hit.element)) continue;
        board_.element(hit.element)->triggerColorLerp(kSettingsColor);
        currentElement = hit.element;
        if (!isDrawingWire()) {
            currentNode = {};
            currentWire = {};
        }
        return;
    }
}

void GridParentController::refreshTick(float step) {
    timer += step;
    if (timer <= refreshTime) return;
    timer = 0;
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || !collaborators_.pointer || tools->isSimulate()) return;
    const engine::Vec3 pointer = collaborators_.pointer();
    if (tools->isDelete()) {
        showDeleteHighlights(pointer);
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
                    if (hit.tag == BoardTag::wire)
                        board_.wire(hit.wire)->triggerColorLerp(kDrawColor, false);
                }
            }
        } else if (board_.live(currentNode)) {
            board_.node(currentNode)->triggerColorLerp(kDrawColor, false);
        }
    } else if (tools->isSettings() || tools->isRotate()) {
        showSettingsHighlights(pointer);
    }
}

}  // namespace game
