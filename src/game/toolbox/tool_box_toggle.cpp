/*
 * Follows a toggle's changes and starts a coroutine that blends the background from its present
 * shade to the target. start() must run first, as it takes the resting colour and subscribes.
 */
#include "game/toolbox/tool_box_toggle.h"

#include <algorithm>

#include "engine/scene.h"
#include "game/input/toggle.h"

namespace game {

ToolBoxToggle::~ToolBoxToggle() {
    // A running fade writes to this object's members, so none may outlive it.
    for (const engine::RoutineId id : fades_) scene_.routines().stop(id);
}

void ToolBoxToggle::start() {
    defaultColor = backgroundColor;
    previousSelectState = toggle.isOn();
    if (toggle.isOn()) startFade(selectedColor);
    currentColor = defaultColor;
    subscriptions_.push_back(
        toggle.onValueChanged.subscribe([this](bool selected) { onValueChanged(selected); }));
}

void ToolBoxToggle::onValueChanged(bool selected) {
    if (selected != previousSelectState || !stillLerping)
        startFade(selected ? selectedColor : defaultColor);
    previousSelectState = selected;
}

void ToolBoxToggle::startFade(engine::Color to) {
    // Finished fades are dropped first, so the list does not grow with each switch.
    std::erase_if(fades_,
                  [this](engine::RoutineId id) { return !scene_.routines().isRunning(id); });
    fades_.push_back(scene_.routines().start(fade(currentColor, to, fadeSpeed)));
}

engine::Routine ToolBoxToggle::fade(engine::Color from, engine::Color to, double duration) {
    stillLerping = true;
    double t = 0;
    while (t < duration) {
        t += scene_.clock().deltaTime();
        // The clamp makes the last step land exactly on the target: with a duration of 0.25 and
        // frames of 0.1, the shares are 0.4, 0.8 and 1.
        const float share = std::clamp(static_cast<float>(t / duration), 0.0f, 1.0f);
        currentColor = engine::lerp(from, to, share);
        backgroundColor = currentColor;
        co_await engine::endOfFrame();
    }
    stillLerping = false;
}

}  // namespace game
