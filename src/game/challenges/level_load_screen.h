#pragma once
// The list of challenge levels over the home screen: one button per level, showing its number
// when open and a lock when not. A locked button ignores clicks; an open one raises
// onLevelSelectAction with its number.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/callback.h"
#include "engine/tweens.h"
#include "game/input/fading_panel.h"
#include "game/save/level.h"

namespace game {

class LevelSelectButton {
  public:
    void init(std::int32_t number);
    void setLockedStatus(bool locked);
    // The player's click: nothing happens while locked.
    void click() const;

    std::int32_t levelNo = 0;
    bool isLocked = false;
    int stars = 0;                      // won so far; a level with any is solved
    bool lockedTemplateActive = false;  // the lock overlay
    bool noTextActive = true;           // the number
    std::string noText;
    engine::Callback<std::int32_t> onClickAction;
};

class LevelLoadScreen {
  public:
    static constexpr double kFadeSeconds = 0.25;

    explicit LevelLoadScreen(engine::Tweens& tweens) : panel(tweens) {}
    LevelLoadScreen(const LevelLoadScreen&) = delete;
    LevelLoadScreen& operator=(const LevelLoadScreen&) = delete;

    // A button for each level number not seen before, in list order; a repeated number keeps
    // its first button.
    void initLevels(const std::vector<Level>& levels);
    // The locks and stars from the record; a level without a button is skipped.
    void updateLevels(const std::vector<Level>& levels);
    // A level that arrived after the list was built gets its button here, so it can be played
    // without a restart.
    void show(const std::vector<Level>& levels);
    // The same for a list that is already open, without its fade. Either drops the buttons of
    // levels the record no longer holds.
    void refresh(const std::vector<Level>& levels);
    void hide() { panel.hide(kFadeSeconds); }

    const std::deque<LevelSelectButton>& levelButtons() const { return buttons_; }
    // Every star the player has won over the listed levels.
    int starsWon() const;

    // A long campaign is shown a page at a time; how many buttons fit is the drawing's to say.
    // The list opens on the page of the furthest level the player has opened, so a returning
    // player lands where they left off. `perPage` is at least 1.
    std::size_t page(std::size_t perPage) const { return focus_ / perPage; }
    std::size_t pageCount(std::size_t perPage) const {
        return buttons_.empty() ? 1 : (buttons_.size() + perPage - 1) / perPage;
    }
    void turnPage(int pages, std::size_t perPage);
    LevelSelectButton* button(std::int32_t levelNo);

    engine::Callback<std::int32_t> onLevelSelectAction;
    FadingPanel panel;

  private:
    std::deque<LevelSelectButton> buttons_;
    // Where each number's button is, so a list of any length is built in one pass.
    std::unordered_map<std::int32_t, std::size_t> byNumber_;
    std::size_t focus_ = 0;  // a button the shown page holds
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
