#pragma once
// The simulate toggle: its selected image fades in over the default one while the simulation
// is on, and it reports each switch through onClickAction.
#include <vector>

#include "engine/callback.h"
#include "engine/routine.h"
#include "engine/routines.h"

namespace engine {
class Scene;
}

namespace game {

class Toggle;

class ToggleSpriteSwap {
  public:
    static constexpr double kFadeSeconds = 0.25;

    ToggleSpriteSwap(engine::Scene& scene, Toggle& ownToggle, Toggle& deselectAll)
        : toggle(ownToggle), allDeselectToggle(deselectAll), scene_(scene) {}
    ToggleSpriteSwap(const ToggleSpriteSwap&) = delete;
    ToggleSpriteSwap& operator=(const ToggleSpriteSwap&) = delete;
    ~ToggleSpriteSwap();

    Toggle& toggle;
    Toggle& allDeselectToggle;  // on when no tool is chosen
    Toggle* lastActiveToggle = nullptr;
    float selectedImageAlpha = 0;  // the selected image over the default one
    bool prevToggleState = false;
    bool isSimulationLoading = false;
    engine::Callback<bool> onClickAction;

    void start();
    void offToggle() { offToggle(nullptr); }
    // Switches the given toggle (or, with none, allDeselectToggle) on and fades the image out.
    void offToggle(Toggle* previousToggle);
    void setLastActiveToggle(Toggle* last) { lastActiveToggle = last; }
    // Subscribed to the simulation's start-complete callback.
    void simStartComplete();

  private:
    void onValueChanged(bool selected);
    void fadeTo(float to);
    engine::Routine fade(float from, float to, double duration);

    engine::Scene& scene_;
    engine::RoutineId fade_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
