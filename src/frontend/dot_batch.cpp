/*
 * Collects dots and draws them in one of two ways, chosen once in the constructor by their
 * diameter. Sprite dots go straight to the geometry batch, while small ones wait in a map keyed by
 * packed colour. Call flush after the last add, since destroying the batch does not draw the small
 * dots still waiting.
 */
#include "frontend/dot_batch.h"

#include <algorithm>
#include <cmath>

namespace frontend {

DotBatch::DotBatch(GeometryBatch& batch, SpriteCache& sprites, float diameter)
    : batch_(batch),
      diameter_(diameter),
      side_(std::round(diameter)),
      inner_(std::max(1.0f, std::round(diameter) - 2.0f)) {
    if (diameter >= kSpriteFromPixels) sprite_ = sprites.get(SpriteShape::Disc, diameter);
}

void DotBatch::add(PixelPoint p, SDL_Color c) {
    if (c.a == 0) return;
    if (sprite_) {
        batch_.sprite(sprite_, p, diameter_, c);
        return;
    }
    const float x = std::round(p.x - side_ * 0.5f), y = std::round(p.y - side_ * 0.5f);
    const std::uint32_t key =
        (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    auto& rects = byColour_[key];
    // For a side of 4 the inner width is 2: an upright bar of 2 by 4 and a flat one of 4 by 2
    // leave out just the corner pixels.
    rects.push_back({x + (side_ - inner_) * 0.5f, y, inner_, side_});
    rects.push_back({x, y + (side_ - inner_) * 0.5f, side_, inner_});
}

void DotBatch::flush() {
    if (byColour_.empty()) return;
    // These fills bypass the geometry batch, so what it queued earlier must go out first to stay
    // underneath.
    batch_.flush();
    SDL_Renderer* renderer = batch_.renderer();
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    for (const auto& [colour, rects] : byColour_) {
        const auto a = static_cast<Uint8>(colour & 0xff);
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 24),
                               static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                               a);
        SDL_RenderFillRectsF(renderer, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
    byColour_.clear();
}

}  // namespace frontend
