/*
 * Every change of state first kills the running fade, so a single tween drives alpha at a time.
 */
#include "game/input/fading_panel.h"

namespace game {

void FadingPanel::show(double fadeTime) {
    tweens_.kill(tween_);
    active = true;
    alpha = 0;
    tween_ = tweens_.fade(alpha, 1.0f, fadeTime);
}

void FadingPanel::fadeIn(double fadeTime) {
    tweens_.kill(tween_);
    // A panel still hiding is active, so from alpha 0.4 it rises from 0.4.
    if (!active) alpha = 0;
    active = true;
    tween_ = tweens_.fade(alpha, 1.0f, fadeTime);
}

void FadingPanel::hide(double fadeTime, std::function<void()> onHidden) {
    tweens_.kill(tween_);
    tween_ = tweens_.fade(alpha, 0.0f, fadeTime, [this, onHidden = std::move(onHidden)] {
        // Cleared before onHidden runs, so a show made there is not undone.
        active = false;
        if (onHidden) onHidden();
    });
}

void FadingPanel::set(bool isActive, float newAlpha) {
    tweens_.kill(tween_);
    active = isActive;
    alpha = newAlpha;
}

}  // namespace game
