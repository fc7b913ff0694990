// Where the gesture had a frame between its steps, the objects its first step destroyed are
// freed before the next, as that frame's end would have freed them: the board then looks to
// every step exactly as it did to the player's, down to the pool slot each new object takes.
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
                       endOfStep(grid);
                       grid.drawEnd(draw.endPosition);
                       endOfStep(grid);
                   },
                   [&](const Delete& del) {
                       grid.showDeleteHighlights(del.deletePosition);
                       grid.deleteItem(del.deletePosition);
                       endOfStep(grid);
                   },
                   [&](const AddElement& add) {
                       elements.OnAddElementTemp(add.elementType, add.elemPosition);
                       endOfStep(grid);
                       grid.nodeIdCounter = elements.finalizeAddedTempElement(grid.nodeIdCounter);
                       endOfStep(grid);
                   },
                   [&](const Move& move) {
                       APP_LOG("moveNode execution called startPos:"
                               << move.startPosition << " endPos:" << move.endPosition);
                       grid.moveStart(move.startPosition);
                       endOfStep(grid);
                       grid.moveDrag(move.endPosition);
                       grid.moveEnd();
                       endOfStep(grid);
                   },
                   [&](const Rotate& rotate) {
                       elements.rotateElement(rotate.degrees, rotate.elementPosition);
                       endOfStep(grid);
                   },
                   [&](const UpdateResistance& update) {
                       elements.findAndSetElementsResistance(update.value, update.elementPosition);
                       endOfStep(grid);
                   },
                   [&](const UpdateLED& update) {
                       elements.onLEDColorChangeRedo(update.ledType, update.elementPosition);
                       endOfStep(grid);
                   },
                   [&](const UpdateLevelId& update) {
                       elements.findAndSetElementsLevelId(update.id, update.elementPosition);
                       endOfStep(grid);
                   },
               },
               command);
}

}  // namespace game
