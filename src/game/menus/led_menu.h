#pragma once
// The LED colour menu: one button per colour; a pick hands out a copy of that colour's record
// without its button, so commands never hold one.
#include <deque>
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/ui_controls.h"
#include "game/editor/led_color_dialog.h"
#include "game/input/fading_panel.h"
#include "game/menus/led_colours.h"

namespace engine {
class Tweens;
}

namespace game {

class LedMenu : public LedColorDialog {
  public:
    // One colour button for each of the default LED colours.
    explicit LedMenu(engine::Tweens& tweens);

    std::vector<LedType> ledTypes = defaultLedTypes();
    double fadeTime = 0.25;
    FadingPanel canvasGroup;
    std::deque<Button> colourButtons;  // one per entry of ledTypes
    Button cancelButton;

    void show() override { canvasGroup.show(fadeTime); }
    void hide() { canvasGroup.hide(fadeTime); }

  private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
