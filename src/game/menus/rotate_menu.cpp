/*
 * Wires the three buttons to the dialog: either turn button raises onRotateAction with signed
 * degrees and then fades the panel out, while cancel only fades it.
 */
#include "game/menus/rotate_menu.h"

namespace game {

RotateMenu::RotateMenu(engine::Tweens& tweens) : canvasGroup(tweens) {
    canvasGroup.set(true, 0);
    subscriptions_.push_back(cancelButton.onClick.subscribe([this] { hide(); }));
    subscriptions_.push_back(rotateCounterClockewise90Button.onClick.subscribe([this] {
        onRotateAction.raise(90.0f);
        hide();
    }));
    subscriptions_.push_back(rotateClockwise90Button.onClick.subscribe([this] {
        onRotateAction.raise(-90.0f);
        hide();
    }));
    canvasGroup.set(false, 1);
}

}  // namespace game
