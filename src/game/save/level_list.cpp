/*
 * Checks that level numbers run 1, 2, 3 in list order, and carries locked flags from an old list
 * to a new one by number.
 */
#include "game/save/level_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace game {

bool levelsNumberedByPlace(const std::vector<Level>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelNo != static_cast<std::int64_t>(i) + 1) return false;
    }
    return true;
}

void keepLocksByNumber(const std::vector<Level>& before, std::vector<Level>& incoming) {
    for (Level& level : incoming) {
        const auto same = std::find_if(before.begin(), before.end(), [&](const Level& old) {
            return old.levelNo == level.levelNo;
        });
        // A number new to the list keeps its incoming flag.
        if (same != before.end()) level.locked = same->locked;
    }
}

}  // namespace game
