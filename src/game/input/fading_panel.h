#pragma once
// A panel that fades in when shown and fades out before it is deactivated. A show during the
// fade-out wins: the pending deactivation is dropped, so a menu reopened at once stays open.
#include <functional>

#include "engine/tweens.h"

namespace game {

class FadingPanel {
  public:
    explicit FadingPanel(engine::Tweens& tweens) : tweens_(tweens) {}
    FadingPanel(const FadingPanel&) = delete;
    FadingPanel& operator=(const FadingPanel&) = delete;
    ~FadingPanel() { tweens_.kill(tween_); }

    bool active = false;
    float alpha = 1;

    void show(double fadeTime);
    // Like show, but from the alpha it has now: a panel still on screen does not blink.
    void fadeIn(double fadeTime);
    // onHidden runs once the panel is deactivated, unless a show came first.
    void hide(double fadeTime, std::function<void()> onHidden = {});
    // Puts the panel in a state at once, stopping any fade.
    void set(bool isActive, float newAlpha);

  private:
    engine::Tweens& tweens_;
    engine::TweenId tween_;
};

}  // namespace game
