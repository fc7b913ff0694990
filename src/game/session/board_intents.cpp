#include "game/session/board_intents.h"

#include "game/input/touch_controller.h"
#include "game/menus/led_menu.h"
#include "game/menus/resistance_menu.h"
#include "game/menus/rotate_menu.h"
#include "game/toolbox/tool_box_controller.h"

namespace game {

bool BoardIntents::settingsMenuOpen() const {
    return parts_.resistanceMenu.canvasGroup.active || parts_.ledMenu.canvasGroup.active ||
           parts_.rotateMenu.canvasGroup.active;
}

bool BoardIntents::simulating() const {
    return parts_.toolbox.simulateToggleObject.isOn();
}

bool BoardIntents::request(BoardIntent intent) {
    if (intent == BoardIntent::Back) return back();
    // The menu is still editing the board the shortcut would act on.
    if (settingsMenuOpen()) return false;
    ToolBoxController& toolbox = parts_.toolbox;
    switch (intent) {
        case BoardIntent::Undo:
            toolbox.undoButton.click();
            return true;
        case BoardIntent::Redo:
            toolbox.redoButton.click();
            return true;
        case BoardIntent::Save:
            if (!toolbox.saveButtonActive) return false;
            toolbox.saveButton.click();
            return true;
        case BoardIntent::ToggleSimulation:
            toolbox.simulateToggleObject.click();
            return true;
        case BoardIntent::Back:
            break;
    }
    return false;
}

bool BoardIntents::chooseTool(std::size_t place) {
    ToolBoxController& toolbox = parts_.toolbox;
    // While the simulation runs the tool bar is out of view; a tool would stop the run and the
    // next start would cost another attempt.
    if (settingsMenuOpen() || place >= toolbox.toolToggles.size() ||
        !toolbox.editTogglesParent.active || simulating())
        return false;
    Toggle& toggle = toolbox.toolToggles[place];
    const bool reopensPicker = toggle.tag == tool_tags::kAddElement;
    if (!toggle.isActive() || (toggle.isOn() && !reopensPicker)) return false;
    toolbox.choose(toggle);
    return true;
}

bool BoardIntents::closePanel() {
    if (parts_.resistanceMenu.canvasGroup.active) {
        parts_.resistanceMenu.hide();
    } else if (parts_.ledMenu.canvasGroup.active) {
        parts_.ledMenu.hide();
    } else if (parts_.rotateMenu.canvasGroup.active) {
        parts_.rotateMenu.hide();
    } else if (parts_.toolbox.elementBox.canvasGroup.active) {
        parts_.toolbox.elementBox.hide();
    } else {
        return false;
    }
    return true;
}

bool BoardIntents::back() {
    if (closePanel()) return true;
    // A part or wire end the pointer holds is let go first; leaving the board is the next press.
    if (parts_.router.cancelGesture()) return true;
    // The part the add tool shows under the pointer goes with the tool.
    if (parts_.toolbox.isAddElement()) {
        parts_.toolbox.allDeselectToggle.setIsOn(true);
        return true;
    }
    parts_.toolbox.homeButton.click();
    return true;
}

}  // namespace game
