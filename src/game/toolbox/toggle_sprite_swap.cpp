#include "game/toolbox/toggle_sprite_swap.h"

#include <algorithm>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/input/toggle.h"

namespace game {

ToggleSpriteSwap::~ToggleSpriteSwap() {
    scene_.routines().stop(fade_);
}

void ToggleSpriteSwap::start() {
    prevToggleState = toggle.isOn();
    selectedImageAlpha = 0;
    subscriptions_.push_back(
        toggle.onValueChanged.subscribe([this](bool selected) { onValueChanged(selected); }));
}

void ToggleSpriteSwap::offToggle(Toggle* previousToggle) {
    (previousToggle ? *previousToggle : allDeselectToggle).setIsOn(true);
    fadeTo(0);
}

void ToggleSpriteSwap::simStartComplete() {
    isSimulationLoading = false;
    toggle.interactable = true;
}

void ToggleSpriteSwap::onValueChanged(bool selected) {
    if (selected == prevToggleState) {
        APP_LOG("[TOGGLE] on else ");
        (lastActiveToggle ? *lastActiveToggle : allDeselectToggle).setIsOn(selected);
        prevToggleState = !selected;
        return;
    }
    if (selected) {
        fadeTo(1);
        APP_LOG("[TOGGLE] selected triggered");
    } else {
        fadeTo(0);
        APP_LOG("[TOGGLE] deselect triggered");
    }
    onClickAction.raise(selected);
    // A subscriber may have switched the toggle back (a refused start does); remembering the
    // value it ended with keeps the next tap from being taken for a repeat.
    prevToggleState = toggle.isOn();
    // The player's own tap off leaves no tool on: the one used before the simulation comes
    // back. When another toggle coming on switched this one off, that toggle stays.
    const bool anotherOn = toggle.group() && toggle.group()->anyTogglesOn();
    if (!selected && !toggle.isOn() && !anotherOn && lastActiveToggle) {
        lastActiveToggle->setIsOn(true);
    }
}

void ToggleSpriteSwap::fadeTo(float to) {
    // The newest fade decides the image; an older one left running would fight it every frame.
    // It starts where the image stands: the board resets the toggle on every clear, and a
    // fade-out from full strength would flash the running image each time.
    scene_.routines().stop(fade_);
    fade_ = scene_.routines().start(fade(selectedImageAlpha, to, kFadeSeconds));
}

engine::Routine ToggleSpriteSwap::fade(float from, float to, double duration) {
    double t = 0;
    while (t < duration) {
        t += scene_.clock().deltaTime();
        selectedImageAlpha =
            from + (to - from) * std::clamp(static_cast<float>(t / duration), 0.0f, 1.0f);
        co_await engine::endOfFrame();
    }
}

}  // namespace game
