// How each command replays: the board operations a player's gesture calls run at the recorded
// positions, all at once. Where the gesture had a frame between its steps, the objects its
// first step destroyed are freed before the next, as that frame's end would have freed them:
// the board then looks to every step exactly as it did to the player's, down to the pool slot
// each new object takes.
#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/board/elements_parent.h"
#include "game/board/grid_parent_controller.h"
#include "game/commands/actions/add_element.h"
#include "game/commands/actions/delete.h"
#include "game/commands/actions/draw.h"
#include "game/commands/actions/move.h"
#include "game/commands/actions/rotate.h"
#include "game/commands/actions/update_led.h"
#include "game/commands/actions/update_level_id.h"
#include "game/commands/actions/update_resistance.h"

namespace game {
namespace {

void endOfStep(GridParentController& grid) {
    grid.board().scene().freeDestroyed();
}

}  // namespace

void Draw::execute(GridParentController& grid, ElementsParent&, bool) const {
    APP_LOG("draw complete");
    grid.drawStart(startPosition);
    endOfStep(grid);
    grid.drawEnd(endPosition);
    endOfStep(grid);
}

void Delete::execute(GridParentController& grid, ElementsParent&, bool) const {
    grid.showDeleteHighlights(deletePosition);
    grid.deleteItem(deletePosition);
    endOfStep(grid);
}

void AddElement::execute(GridParentController& grid, ElementsParent& elements, bool) const {
    elements.OnAddElementTemp(elementType, elemPosition);
    endOfStep(grid);
    grid.nodeIdCounter = elements.finalizeAddedTempElement(grid.nodeIdCounter);
    endOfStep(grid);
}

void Move::execute(GridParentController& grid, ElementsParent&, bool) const {
    APP_LOG("moveNode execution called startPos:" << startPosition << " endPos:" << endPosition);
    grid.moveStart(startPosition);
    endOfStep(grid);
    grid.moveDrag(endPosition);
    grid.moveEnd();
    endOfStep(grid);
}

void Rotate::execute(GridParentController& grid, ElementsParent& elements, bool) const {
    elements.rotateElement(degrees, elementPosition);
    endOfStep(grid);
}

void UpdateResistance::execute(GridParentController& grid, ElementsParent& elements, bool) const {
    elements.findAndSetElementsResistance(value, elementPosition);
    endOfStep(grid);
}

void UpdateLED::execute(GridParentController& grid, ElementsParent& elements, bool) const {
    elements.onLEDColorChangeRedo(ledType, elementPosition);
    endOfStep(grid);
}

void UpdateLevelId::execute(GridParentController& grid, ElementsParent& elements, bool) const {
    elements.findAndSetElementsLevelId(id, elementPosition);
    endOfStep(grid);
}

}  // namespace game
