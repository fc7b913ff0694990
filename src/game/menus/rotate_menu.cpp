#include "game/menus/rotate_menu.h"

namespace game {

void RotateMenu::start() {
    canvasGroup.set(true, 0);
    cancelButton.onClick.subscribe([this] { hide(); });
    rotateCounterClockewise90Button.onClick.subscribe([this] {
        onRotateAction.raise(90.0f);
        hide();
    });
    rotateClockwise90Button.onClick.subscribe([this] {
        onRotateAction.raise(-90.0f);
        hide();
    });
    canvasGroup.set(false, 1);
}

}  // namespace game
