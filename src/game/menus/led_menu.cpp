/*
 * Builds one button per LED type; a pick raises that type's record and then hides the menu.
 */
#include "game/menus/led_menu.h"

namespace game {

LedMenu::LedMenu(engine::Tweens& tweens) : canvasGroup(tweens) {
    canvasGroup.set(true, 0);
    colourButtons.clear();
    for (std::size_t i = 0; i < ledTypes.size(); ++i) {
        ledTypes[i].button = static_cast<int>(i);
        // Capturing the index means the record is read at click time.
        subscriptions_.push_back(colourButtons.emplace_back().onClick.subscribe([this, i] {
            onLedColorChangeAction.raise(ledTypes[i].getRawLedType());
            hide();
        }));
    }
    canvasGroup.set(false, 1);
    subscriptions_.push_back(cancelButton.onClick.subscribe([this] { hide(); }));
}

}  // namespace game
