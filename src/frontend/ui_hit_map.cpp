/*
 * Finds the area under a point or with a given name by walking the list from its end, so the area
 * laid out last wins, and collects the texts that do not fit. Both ways of ending a layer measure
 * the texts added since the last boundary before they move that boundary.
 */
#include "frontend/ui_hit_map.h"

#include <algorithm>

namespace frontend {

// Right and bottom edges are outside, so areas side by side share no pixel. The pointer refers
// into the list and does not outlive the next add or clear.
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

namespace frontend {

void UiHitMap::coverAll() {
    measureLayer();
    for (UiArea& area : areas_) area.covered = true;
    texts_.clear();
    panels_.clear();
    layerStart_ = {};
}

void UiHitMap::closeLayer() {
    measureLayer();
    layerStart_ = {texts_.size(), panels_.size()};
}

void UiHitMap::measureLayer() {
    std::vector<FittedText> texts;
    // Panel counts run from the list's start and are rebased to the layer: 5 panels before a text,
    // less 3 before the layer, leaves 2.
    for (std::size_t i = layerStart_.texts; i < texts_.size(); ++i) {
        const UiText& t = texts_[i];
        if (!t.clipped)
            texts.push_back({t.text, t.rect, t.anchor, t.panelsBefore - layerStart_.panels});
    }
    if (texts.empty()) return;
    std::vector<FittedPanel> panels;
    for (std::size_t i = layerStart_.panels; i < panels_.size(); ++i) {
        const SDL_FRect& r = panels_[i];
        const auto same = std::find_if(areas_.begin(), areas_.end(), [&r](const UiArea& a) {
            return a.rect.x == r.x && a.rect.y == r.y && a.rect.w == r.w && a.rect.h == r.h;
        });
        panels.push_back({r, same == areas_.end() ? std::string{} : same->name});
    }
    for (TextMisfit& misfit : textMisfits(texts, panels, window_))
        misfits_.push_back(std::move(misfit));
}

}  // namespace frontend
