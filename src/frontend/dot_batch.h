#pragma once
// Many small round dots of few colours. Below a few pixels a dot is two crossed opaque
// rectangles (a rounded square), grouped by colour into one fill each: the software renderer
// blends a sprite copy per dot, which costs several times as much with thousands of dots.
// Larger dots are sprite copies.
#include <cstdint>
#include <map>
#include <vector>

#include "frontend/geometry_batch.h"
#include "frontend/sprite_cache.h"

namespace frontend {

class DotBatch {
  public:
    static constexpr float kSpriteFromPixels = 7.0f;

    DotBatch(GeometryBatch& batch, SpriteCache& sprites, float diameter);
    void add(PixelPoint centre, SDL_Color color);
    // Small dots are filled here; sprite dots were queued in the geometry batch as they came.
    void flush();

  private:
    GeometryBatch& batch_;
    SDL_Texture* sprite_ = nullptr;
    float diameter_;
    float side_, inner_;
    std::map<std::uint32_t, std::vector<SDL_FRect>> byColour_;
};

}  // namespace frontend
