/*
 * Searches the frame's areas by point or by name, from the back of the list, so the area added
 * last wins an overlap or a duplicate name. The pointers lead into the vector: a later add or
 * clear can invalidate them.
 */
#include "frontend/ui_hit_map.h"

namespace frontend {

const UiArea* UiHitMap::at(PixelPoint p) const {
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) {
        const SDL_FRect& r = it->rect;
        if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) return &*it;
    }
    return nullptr;
}

const UiArea* UiHitMap::find(const std::string& name) const {
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

const UiArea* UiHitMap::pressable(const std::string& name) const {
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) {
        if (it->name == name && it->isControl() && it->enabled && !it->covered) return &*it;
    }
    return nullptr;
}

}  // namespace frontend
