#pragma once
// The press-and-hold button of touch mode: while it is held, a two-finger drag pans the view.
#include "engine/callback.h"
#include "engine/vec.h"

namespace game {

struct MoveScreenButton {
    bool active = true;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color pressedColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color backgroundColor{1, 1, 1, 1};  // what the button's image shows now
    engine::Callback<bool> onPressedAction;

    void OnPointerDown() {
        onPressedAction.raise(true);
        backgroundColor = pressedColor;
    }
    void OnPointerUp() { release(); }
    void OnPointerExit() { release(); }

  private:
    void release() {
        onPressedAction.raise(false);
        backgroundColor = defaultColor;
    }
};

}  // namespace game
