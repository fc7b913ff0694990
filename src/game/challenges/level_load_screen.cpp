#include "game/challenges/level_load_screen.h"

#include <algorithm>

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

LevelSelectButton* LevelLoadScreen::button(std::int32_t levelNo) {
    const auto found = byNumber_.find(levelNo);
    return found == byNumber_.end() ? nullptr : &buttons_[found->second];
}

void LevelLoadScreen::initLevels(const std::vector<Level>& levels) {
    for (const Level& level : levels) {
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
        if (LevelSelectButton* b = button(level.levelNo)) b->setLockedStatus(level.locked);
    }
}

void LevelLoadScreen::refresh(const std::vector<Level>& levels) {
    // A button whose level has left the record (a smaller set from the cloud) would open nothing.
    for (std::size_t i = buttons_.size(); i-- > 0;) {
        const std::int32_t number = buttons_[i].levelNo;
        const bool inRecord = std::any_of(levels.begin(), levels.end(), [&](const Level& level) {
            return level.levelNo == number;
        });
        if (inRecord) continue;
        subscriptions_.erase(subscriptions_.begin() + static_cast<std::ptrdiff_t>(i));
        buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    focus_ = std::min(focus_, buttons_.empty() ? 0 : buttons_.size() - 1);
    initLevels(levels);
    updateLevels(levels);
}

void LevelLoadScreen::show(const std::vector<Level>& levels) {
    refresh(levels);
    focus_ = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i].isLocked) focus_ = i;
    }
    panel.show(kFadeSeconds);
}

void LevelLoadScreen::turnPage(int pages, std::size_t perPage) {
    const auto last = static_cast<long>(pageCount(perPage)) - 1;
    const long target = std::clamp(static_cast<long>(page(perPage)) + pages, 0L, last);
    focus_ = static_cast<std::size_t>(target) * perPage;
}

}  // namespace game
