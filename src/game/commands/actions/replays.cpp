// How each command replays: the board operations a player's gesture calls run at the recorded
// positions. Each routine copies what it needs, so it does not depend on the command outliving
// it.
#include "engine/app_log.h"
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

// Long enough for a new element's own setup to run before the next step acts on it.
constexpr double kStepWait = 0.01;

engine::Routine replayDraw(GridParentController& grid, engine::Vec3 start, engine::Vec3 end) {
    APP_LOG("draw complete");
    grid.drawStart(start);
    co_await engine::waitSeconds(kStepWait);
    grid.drawEnd(end);
    co_await engine::waitSeconds(kStepWait);
}

engine::Routine replayDelete(GridParentController& grid, engine::Vec3 position) {
    grid.showDeleteHighlights(position);
    grid.deleteItem(position);
    co_await engine::waitSeconds(kStepWait);
}

engine::Routine replayAddElement(GridParentController& grid, ElementsParent& elements,
                                 engine::Vec3 position, ElementType type) {
    elements.OnAddElementTemp(type, position);
    co_await engine::waitSeconds(kStepWait);
    grid.nodeIdCounter = elements.finalizeAddedTempElement(grid.nodeIdCounter);
    co_await engine::waitSeconds(kStepWait);
}

engine::Routine replayMove(GridParentController& grid, engine::Vec3 start, engine::Vec3 end) {
    APP_LOG("moveNode execution called startPos:" << start << " endPos:" << end);
    grid.moveStart(start);
    co_await engine::waitSeconds(kStepWait);
    grid.moveDrag(end);
    grid.moveEnd();
    co_await engine::waitSeconds(kStepWait);
}

engine::Routine replayRotate(ElementsParent& elements, engine::Vec3 position, float degrees) {
    co_await engine::waitSeconds(kStepWait);
    elements.rotateElement(degrees, position);
    co_await engine::waitSeconds(kStepWait);
}

// The settings commands: one step, then a frame so the change settles before the next command.
template <class Apply>
engine::Routine replaySetting(Apply apply) {
    apply();
    co_await engine::nextFrame();
}

}  // namespace

engine::Routine Draw::execute(GridParentController& grid, ElementsParent&, bool) const {
    return replayDraw(grid, startPosition, endPosition);
}

engine::Routine Delete::execute(GridParentController& grid, ElementsParent&, bool) const {
    return replayDelete(grid, deletePosition);
}

engine::Routine AddElement::execute(GridParentController& grid, ElementsParent& elements,
                                    bool) const {
    return replayAddElement(grid, elements, elemPosition, elementType);
}

engine::Routine Move::execute(GridParentController& grid, ElementsParent&, bool) const {
    return replayMove(grid, startPosition, endPosition);
}

engine::Routine Rotate::execute(GridParentController&, ElementsParent& elements, bool) const {
    return replayRotate(elements, elementPosition, degrees);
}

engine::Routine UpdateResistance::execute(GridParentController&, ElementsParent& elements,
                                          bool) const {
    return replaySetting([&elements, at = elementPosition, ohms = value] {
        elements.findAndSetElementsResistance(ohms, at);
    });
}

engine::Routine UpdateLED::execute(GridParentController&, ElementsParent& elements, bool) const {
    return replaySetting([&elements, at = elementPosition, led = ledType] {
        elements.onLEDColorChangeRedo(led, at);
    });
}

engine::Routine UpdateLevelId::execute(GridParentController&, ElementsParent& elements,
                                       bool) const {
    return replaySetting([&elements, at = elementPosition, levelId = id] {
        elements.findAndSetElementsLevelId(levelId, at);
    });
}

}  // namespace game
