#pragma once
// A highlight shows a colour at once and fades back to the resting colour; the board editor
// re-triggers it every refresh tick, so what the next release would act on pulses.
#include "engine/vec.h"

namespace game {

struct Highlight {
    float colorLerpTime = 0.25f;
    engine::Color defaultColor{1, 1, 1, 1};
    float startLerpTime = 0.25f;  // at colorLerpTime: no fade running
    engine::Color startColor{1, 1, 1, 1};
    bool lerpOtherNodes = false;
    engine::Color color{1, 1, 1, 1};  // what the front end draws

    Highlight() = default;
    Highlight(float lerpTime, engine::Color resting)
        : colorLerpTime(lerpTime),
          defaultColor(resting),
          startLerpTime(lerpTime),
          startColor(resting),
          color(resting) {}

    bool running() const { return startLerpTime < colorLerpTime; }

    // A fade that is still running keeps its time and only takes the new colour.
    void trigger(engine::Color newColor, bool spread) {
        lerpOtherNodes = spread;
        if (colorLerpTime <= startLerpTime) startLerpTime = 0;
        startColor = newColor;
    }

    void advance(float step) {
        startLerpTime += step;
        float t = colorLerpTime > 0 ? startLerpTime / colorLerpTime : 1.0f;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        color = engine::lerp(startColor, defaultColor, t);
    }
};

}  // namespace game
