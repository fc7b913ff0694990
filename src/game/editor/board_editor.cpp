#include "game/editor/board_editor.h"

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/board/edit_recorder.h"
#include "game/common/component_kinds.h"
#include "game/editor/led_color_dialog.h"
#include "game/editor/level_flow.h"
#include "game/editor/resistance_dialog.h"
#include "game/editor/rotate_dialog.h"
#include "game/editor/simulation_control.h"
#include "game/editor/toolbox.h"

namespace game {

BoardEditor::BoardEditor(engine::Scene& scene, BoardSettings settings, float refreshTimeSeconds)
    : refreshTime(refreshTimeSeconds), model_(scene, settings) {
    model_.parts().refreshTime = refreshTime;
    fixedUpdate_ = scene.onFixedUpdate(
        [this] { refreshTick(static_cast<float>(engine::FrameClock::kFixedDeltaTime)); });
}

void BoardEditor::connect(const EditorCollaborators& collaborators) {
    collaborators_ = collaborators;
    model_.recordInto(collaborators.recorder);
    const LevelFlow* level = collaborators.levelFlow;
    model_.partsMayBeRemoved = [level] {
        // A challenge level's components stay, unless it is being edited or set up.
        return !level || !level->enableLevelMode || level->enableLevelEditorMode ||
               level->isLevelLoading;
    };
    // Replacing a subscription ends the previous one, so a toolbox or menu connected again
    // still acts once per toggle or result.
    toggleSubscription_ = collaborators.toolbox
                              ? collaborators.toolbox->toggleSimulationAction.subscribe(
                                    [this](bool on) { toggleSimulation(on); })
                              : engine::Subscription{};
    resistanceSubscription_ =
        collaborators.resistanceMenu
            ? collaborators.resistanceMenu->onConfirmAction.subscribe(
                  [this](float ohms) { applyToSelected<UpdateResistance>(ohms); })
            : engine::Subscription{};
    rotateSubscription_ = collaborators.rotateMenu
                              ? collaborators.rotateMenu->onRotateAction.subscribe(
                                    [this](float degrees) { applyToSelected<Rotate>(degrees); })
                              : engine::Subscription{};
    ledSubscription_ = collaborators.ledMenu
                           ? collaborators.ledMenu->onLedColorChangeAction.subscribe(
                                 [this](const LedType& t) { applyToSelected<UpdateLED>(t); })
                           : engine::Subscription{};
}

template <class Record, class Value>
void BoardEditor::applyToSelected(Value value) {
    // The element is found again where it stands; one that a move holds takes nothing.
    const Element* element =
        model_.parts().isPlaced(selected_) ? board().element(selected_) : nullptr;
    if (!element) return;
    model_.apply(Record{element->position(), value});
}

std::array<engine::Vec3, 4> BoardEditor::cameraConfinePath() const {
    const GridV2& g = grid();
    const Vec3 o = g.GetOriginPosition();
    const float w = static_cast<float>(g.GetWidth()) * g.GetCellSize();
    const float h = static_cast<float>(g.GetHeight()) * g.GetCellSize();
    return {Vec3{o.x, o.y, 0}, Vec3{o.x + w, o.y, 0}, Vec3{o.x + w, o.y + h, 0},
            Vec3{o.x, o.y + h, 0}};
}

void BoardEditor::finishOpenGesture() {
    line_.cancel();
    add_.cancel();
    move_.release();
}

void BoardEditor::onLeftClickDown(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    // The board's bound holds the player's new parts and wires only: a replayed history
    // rebuilds whole, since a circuit saved before the bound may hold more.
    if (tools->isLineDraw()) {
        finishOpenGesture();
        if (board().roomForWire()) line_.press(at);
    } else if (tools->isMove()) {
        finishOpenGesture();
        move_.press(at);
    } else if (tools->isAddElement()) {
        finishOpenGesture();
        if (board().roomForElement()) add_.press(tools->getSelectedElementType(), at);
    }
}

void BoardEditor::onDrag(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools || tools->isSimulate()) return;
    if (tools->isLineDraw()) {
        line_.drag(at);
    } else if (tools->isMove()) {
        move_.drag(at);
    } else if (tools->isAddElement()) {
        add_.drag(at);
    }
}

void BoardEditor::onLeftClickUp(engine::Vec3 at) {
    Toolbox* tools = collaborators_.toolbox;
    if (!tools) return;
    if (tools->isSimulate()) {
        if (collaborators_.simulation) collaborators_.simulation->onLeftClickUp(at);
    } else if (tools->isLineDraw()) {
        // A line-tool release that ends a move (the tool changed while the pointer was down)
        // puts the moved node or element down instead of losing it.
        if (move_.open()) {
            move_.release();
        } else {
            line_.release(at);
        }
    } else if (tools->isMove()) {
        // A half-drawn wire has no release coming once the move tool takes over.
        line_.cancel();
        move_.release();
    } else if (tools->isDelete()) {
        // A gesture the delete tool took over has no release of its own coming: this one ends
        // it, so the next delete finds the board free.
        if (line_.open() || move_.open()) {
            line_.cancel();
            move_.release();
        } else {
            model_.apply(Delete{at});
        }
    } else if (tools->isAddElement()) {
        add_.release();
    } else if (tools->isSettings() || tools->isRotate()) {
        // Decide on what is under the release, not on what an earlier tick highlighted.
        selected_ = showSettingsHighlights(at);
        if (selected_) openMenuFor(selected_, tools->isRotate());
    } else if (tools->isLevelSettings()) {
        if (collaborators_.levelFlow) collaborators_.levelFlow->openSettingsMenu(at);
    }
}

void BoardEditor::openMenuFor(ElementHandle picked, bool rotate) {
    const Element* element = board().element(picked);
    if (rotate) {
        if (collaborators_.rotateMenu) collaborators_.rotateMenu->show();
        return;
    }
    if (!element->coreElement) return;
    switch (componentKind(element->elementType).settings) {
        case SettingsMenu::Resistance:
            if (collaborators_.resistanceMenu) {
                collaborators_.resistanceMenu->show(
                    picked, static_cast<float>(element->coreElement->getResistance(-1, -1)));
            }
            break;
        case SettingsMenu::LedColour:
            if (collaborators_.ledMenu) collaborators_.ledMenu->show();
            break;
        case SettingsMenu::None:
            break;
    }
}

void BoardEditor::toggleSimulation(bool isSelected) {
    APP_LOG("Is Selected:" << detail::boolText(isSelected));
    if (!collaborators_.simulation) return;
    if (isSelected) {
        collaborators_.simulation->simulateStart();
    } else {
        collaborators_.simulation->simulateStop();
    }
}

void BoardEditor::cancelOpenGesture() {
    line_.cancel();
    move_.cancel();
    add_.cancel();
}

void BoardEditor::clearAll() {
    cancelOpenGesture();
    selected_ = {};
    // The simulation stops on a board without elements but still with its wires.
    model_.parts().clearAll();
    if (collaborators_.simulation) collaborators_.simulation->simulateStop();
    if (collaborators_.toolbox) collaborators_.toolbox->resetSimButton();
    model_.clear();
}

void BoardEditor::clearAllForUndoRedo() {
    cancelOpenGesture();
    selected_ = {};
    model_.clear();
}

bool BoardEditor::stopSimulationForReplay() {
    SimulationControl* simulation = collaborators_.simulation;
    if (!simulation || !simulation->isRunning()) return false;
    simulation->simulateStop();
    return true;
}

void BoardEditor::restartSimulationAfterReplay() {
    SimulationControl* simulation = collaborators_.simulation;
    if (!simulation || simulation->isRunning()) return;
    if (collaborators_.toolbox && !collaborators_.toolbox->isSimulate()) return;
    simulation->simulateStart();
}

void BoardEditor::clearAllForNewCircuit() {
    clearAll();
    if (collaborators_.recorder) collaborators_.recorder->clearCurrentCommands();
}

}  // namespace game
