/*
 * A panel of three buttons that show() and hide() fade over the same fadeTime.
 */
#pragma once
// The rotate menu: a quarter turn either way, counter-clockwise positive.
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/ui_controls.h"
#include "game/editor/rotate_dialog.h"
#include "game/input/fading_panel.h"

namespace engine {
class Tweens;
}

namespace game {

class RotateMenu : public RotateDialog {
  public:
    explicit RotateMenu(engine::Tweens& tweens);

    double fadeTime = 0.25;
    FadingPanel canvasGroup;
    Button rotateClockwise90Button;
    Button rotateCounterClockewise90Button;
    Button cancelButton;

    void show() override { canvasGroup.show(fadeTime); }
    void hide() { canvasGroup.hide(fadeTime); }

  private:
    // Declared last, so destroyed first: the handlers, which capture this, are let go before the
    // buttons and the panel.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
