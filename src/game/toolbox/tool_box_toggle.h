#pragma once
// The colour of a tool toggle's background, fading to its selected colour when the tool is
// chosen and back when it is left. Quick switches may run several fades at once; each writes
// the colour every frame until it ends.
#include <vector>

#include "engine/callback.h"
#include "engine/routine.h"
#include "engine/routines.h"
#include "engine/vec.h"

namespace engine {
class Scene;
}

namespace game {

class Toggle;

class ToolBoxToggle {
  public:
    ToolBoxToggle(engine::Scene& scene, Toggle& ownToggle) : toggle(ownToggle), scene_(scene) {}
    ToolBoxToggle(const ToolBoxToggle&) = delete;
    ToolBoxToggle& operator=(const ToolBoxToggle&) = delete;
    ~ToolBoxToggle();

    Toggle& toggle;
    engine::Color backgroundColor{1, 1, 1, 1};  // the background image's colour
    engine::Color selectedColor{0.25f, 0.75f, 1, 1};
    float fadeSpeed = 0.25f;
    engine::Color defaultColor{};
    engine::Color currentColor{0, 0, 0, 0};
    bool stillLerping = false;
    bool previousSelectState = false;

    void start();

  private:
    void onValueChanged(bool selected);
    void startFade(engine::Color to);
    engine::Routine fade(engine::Color from, engine::Color to, double duration);

    engine::Scene& scene_;
    std::vector<engine::RoutineId> fades_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
