/*
 * Visits the alternative a Command holds and turns it into calls on the grid, for drawing,
 * deleting and moving, or on its elements parent, for adding, rotating and changing settings. Each
 * branch passes on the positions stored in the command. Whichever branch ran, the scene's
 * destroyed objects are freed before the function returns.
 */
#include "game/commands/replay.h"

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/board/elements_parent.h"
#include "game/board/grid_parent_controller.h"

namespace game {
namespace {

void endOfStep(GridParentController& grid) {
    grid.board().scene().freeDestroyed();
}

// Inherits the call operator of each lambda, so overload resolution picks the branch by the
// command's type; an alternative that no lambda accepts fails to compile.
template <class... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};
// clang before 17 deduces no aggregate's template arguments by itself.
template <class... Fns>
Overloaded(Fns...) -> Overloaded<Fns...>;

}  // namespace

void replayOnBoard(GridParentController& grid, const Command& command) {
    ElementsParent& elements = grid.elementsParent();
    std::visit(Overloaded{
                   [&](const Draw& draw) {
                       APP_LOG("draw complete");
                       grid.drawStart(draw.startPosition);
                       grid.drawEnd(draw.endPosition);
                   },
                   [&](const Delete& del) {
                       grid.showDeleteHighlights(del.deletePosition);
                       grid.deleteItem(del.deletePosition);
                   },
                   [&](const AddElement& add) {
                       elements.OnAddElementTemp(add.elementType, add.elemPosition);
                       // The counter goes in and the returned value is stored back, so the next
                       // element is numbered from where this one stopped.
                       grid.nodeIdCounter = elements.finalizeAddedTempElement(grid.nodeIdCounter);
                   },
                   [&](const Move& move) {
                       APP_LOG("moveNode execution called startPos:"
                               << move.startPosition << " endPos:" << move.endPosition);
                       grid.moveStart(move.startPosition);
                       // Must come between start and end: moveEnd takes no position, so the target
                       // reaches the grid only through this call.
                       grid.moveDrag(move.endPosition);
                       grid.moveEnd();
                   },
                   [&](const Rotate& rotate) {
                       elements.rotateElement(rotate.degrees, rotate.elementPosition);
                   },
                   [&](const UpdateResistance& update) {
                       elements.findAndSetElementsResistance(update.value, update.elementPosition);
                   },
                   [&](const UpdateLED& update) {
                       elements.onLEDColorChangeRedo(update.ledType, update.elementPosition);
                   },
                   [&](const UpdateLevelId& update) {
                       elements.findAndSetElementsLevelId(update.id, update.elementPosition);
                   },
               },
               command);
    // The edit is one step: what it destroyed is freed before the next, as the frame after a
    // player's release frees it.
    endOfStep(grid);
}

}  // namespace game
