#pragma once
// The list of challenge levels with their locks, over the home screen. A locked level cannot be
// picked; picking an open one raises onLevelSelectAction with its number.
#include <cstdint>
#include <vector>

#include "engine/callback.h"
#include "engine/tweens.h"
#include "game/input/fading_panel.h"
#include "game/save/level.h"

namespace game {

class ChallengeList {
  public:
    static constexpr double kFadeSeconds = 0.25;

    struct Entry {
        std::int32_t levelNo = 0;
        bool locked = true;
    };

    explicit ChallengeList(engine::Tweens& tweens) : panel(tweens) {}

    void show(const std::vector<Level>& levels);
    // New entries for a list that is already open, without its fade.
    void refresh(const std::vector<Level>& levels);
    void hide() { panel.hide(kFadeSeconds); }
    void select(std::int32_t levelNo);

    const std::vector<Entry>& entries() const { return entries_; }

    engine::Callback<std::int32_t> onLevelSelectAction;
    FadingPanel panel;

  private:
    std::vector<Entry> entries_;
};

}  // namespace game
