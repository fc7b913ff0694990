/*
 * Rasterises round shapes into white textures whose alpha carries the shape, and keeps them until
 * the cache is destroyed. A request is rounded up to a power-of-two diameter and looked up by
 * shape and size, and a miss computes the coverage of each pixel and uploads it. The cache owns
 * the textures, so it must be destroyed before its renderer.
 */
#include "frontend/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {
namespace {

// Coverage of a pixel by the shape, 0 to 1, from its distance to the centre in pixels.
float coverage(SpriteShape shape, float distance, float radius) {
    switch (shape) {
        case SpriteShape::Disc:
            // The edge is a ramp one pixel wide: with radius 4, distance 3.5 gives 1, 4 gives 0.5
            // and 4.5 gives 0.
            return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        case SpriteShape::Ring: {
            const float thickness = std::max(1.5f, radius * 0.18f);
            // The ring's middle line is set in by half its thickness plus half a pixel, so the
            // soft outer edge ends exactly at the radius and is not cut off by the texture.
            const float fromEdge = std::abs(distance - (radius - thickness * 0.5f - 0.5f));
            return std::clamp(thickness * 0.5f - fromEdge + 0.5f, 0.0f, 1.0f);
        }
        case SpriteShape::Glow:
        case SpriteShape::Puff: {
            const float t = std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
            return t * t;
        }
    }
    return 0;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::get(SpriteShape shape, float diameterPixels) {
    // A wanted 100 gives 128; above 512 the caller gets 512 and has to stretch it.
    int diameter = 8;
    while (diameter < 512 && static_cast<float>(diameter) < diameterPixels) diameter *= 2;
    auto key = std::make_pair(shape, diameter);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    SDL_Texture* texture = make(shape, diameter);
    textures_.emplace(key, texture);
    return texture;
}

SDL_Texture* SpriteCache::make(SpriteShape shape, int diameter) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(diameter) *
                               static_cast<std::size_t>(diameter));
    const float radius = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Distances are measured from pixel centres, hence the half, which keeps the shape
            // symmetric.
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float alpha = coverage(shape, std::sqrt(dx * dx + dy * dy), radius);
            const auto a = static_cast<Uint32>(std::lround(alpha * 255.0f));
            pixels[static_cast<std::size_t>(y * diameter + x)] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, diameter, diameter);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), diameter * static_cast<int>(sizeof(Uint32)));
    SDL_SetTextureBlendMode(texture,
                            shape == SpriteShape::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace frontend
