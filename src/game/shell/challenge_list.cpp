/*
 * Copies each level's number and lock into entries, so select() judges a pick by the last show()
 * or refresh(), and later changes to the levels need another refresh().
 */
#include "game/shell/challenge_list.h"

#include <algorithm>

namespace game {

void ChallengeList::show(const std::vector<Level>& levels) {
    refresh(levels);
    panel.show(kFadeSeconds);
}

void ChallengeList::refresh(const std::vector<Level>& levels) {
    entries_.clear();
    for (const Level& level : levels) entries_.push_back({level.levelNo, level.locked});
}

void ChallengeList::select(std::int32_t levelNo) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.levelNo == levelNo; });
    // An unknown number is ignored like a locked one.
    if (found == entries_.end() || found->locked) return;
    onLevelSelectAction.raise(levelNo);
}

}  // namespace game
