/*
 * Keeps one button per level number and passes a click on an open button on to the list's own
 * callback. A map from number to position finds a button in the deque. refresh adds missing
 * buttons before it writes locks and stars, since updateLevels skips levels without one; the focus
 * index decides the page.
 */
#include "game/challenges/level_load_screen.h"

#include <algorithm>
#include <unordered_set>

#include "engine/app_log.h"

namespace game {

void LevelSelectButton::init(std::int32_t number) {
    levelNo = number;
    noText = std::to_string(number);
}

void LevelSelectButton::setLockedStatus(bool locked) {
    isLocked = locked;
    lockedTemplateActive = locked;
    noTextActive = !locked;
}

void LevelSelectButton::click() const {
    if (!isLocked) onClickAction.raise(levelNo);
}

// The pointer outlives later appends, since a deque does not move its elements then, but not a
// rebuild in refresh.
LevelSelectButton* LevelLoadScreen::button(std::int32_t levelNo) {
    const auto found = byNumber_.find(levelNo);
    return found == byNumber_.end() ? nullptr : &buttons_[found->second];
}

void LevelLoadScreen::initLevels(const std::vector<Level>& levels) {
    for (const Level& level : levels) {
        // The size before the append is the new button's index, so this must run before
        // emplace_back.
        if (!byNumber_.try_emplace(level.levelNo, buttons_.size()).second) continue;
        LevelSelectButton& added = buttons_.emplace_back();
        added.init(level.levelNo);
        subscriptions_.push_back(added.onClickAction.subscribe(
            [this](std::int32_t number) { onLevelSelectAction.raise(number); }));
    }
}

void LevelLoadScreen::updateLevels(const std::vector<Level>& levels) {
    APP_LOG("Levels Count:" << levels.size());
    for (const Level& level : levels) {
        if (LevelSelectButton* b = button(level.levelNo)) {
            b->setLockedStatus(level.locked);
            b->stars = level.stars;
        }
    }
}

int LevelLoadScreen::starsWon() const {
    int won = 0;
    for (const LevelSelectButton& b : buttons_) won += b.stars;
    return won;
}

void LevelLoadScreen::refresh(const std::vector<Level>& levels) {
    // A button whose level has left the record (a smaller set from the cloud) would open nothing;
    // the list is then built anew from the record, in one pass as the first time.
    std::unordered_set<std::int32_t> inRecord;
    inRecord.reserve(levels.size());
    for (const Level& level : levels) inRecord.insert(level.levelNo);
    const bool stale =
        std::any_of(buttons_.begin(), buttons_.end(),
                    [&](const LevelSelectButton& b) { return !inRecord.contains(b.levelNo); });
    if (stale) {
        subscriptions_.clear();
        buttons_.clear();
        byNumber_.clear();
    }
    initLevels(levels);
    updateLevels(levels);
    // A rebuilt list can be shorter, so the focus is held to the last button.
    focus_ = std::min(focus_, buttons_.empty() ? 0 : buttons_.size() - 1);
}

void LevelLoadScreen::show(const std::vector<Level>& levels) {
    refresh(levels);
    focus_ = 0;
    // The last unlocked button wins; if all are locked the focus stays at 0.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i].isLocked) focus_ = i;
    }
    panel.show(kFadeSeconds);
}

// With 25 buttons at 10 a page, 5 pages on from page 1 stops at page 2, so the focus becomes 20.
void LevelLoadScreen::turnPage(int pages, std::size_t perPage) {
    const auto last = static_cast<long>(pageCount(perPage)) - 1;
    const long target = std::clamp(static_cast<long>(page(perPage)) + pages, 0L, last);
    focus_ = static_cast<std::size_t>(target) * perPage;
}

}  // namespace game
