#pragma once
// A headless slider with values from 0 to 1.
#include <algorithm>
#include <cmath>

#include "engine/callback.h"

namespace game {

struct Slider {
    bool active = true;
    engine::Callback<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; subscribers hear only real changes, so setting the same value is silent.
    void setValue(float value) {
        if (!std::isfinite(value)) return;
        value = std::clamp(value, 0.0f, 1.0f);
        if (value == value_) return;
        value_ = value;
        onValueChanged.raise(value_);
    }

    // Moves the knob to show a value set elsewhere; nobody hears of it.
    void showValue(float value) {
        if (std::isfinite(value)) value_ = std::clamp(value, 0.0f, 1.0f);
    }

  private:
    float value_ = 0;
};

}  // namespace game
