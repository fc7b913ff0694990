#include "frontend/electron_painter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace frontend {
namespace {

// Below this many pixels a dot is drawn as two crossed opaque rectangles (a rounded square),
// grouped by colour into a few fills: the software renderer blends a sprite copy per dot,
// which costs several times as much at 3,000 electrons.
constexpr float kSpriteFromPixels = 7.0f;

std::uint32_t key(SDL_Color c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

void drawElectrons(DrawTarget& t, const std::vector<ElectronDot>& electrons, float cellSize) {
    const float size = std::max(3.0f, cellSize * t.transform.pixelsPerWorldUnit(t.camera) * 0.34f);
    const float w = static_cast<float>(t.transform.pixelWidth()), h = static_cast<float>(t.transform.pixelHeight());
    auto visible = [&](PixelPoint p) { return p.x > -size && p.y > -size && p.x < w + size && p.y < h + size; };

    if (size >= kSpriteFromPixels) {
        SDL_Texture* dot = t.sprites.get(SpriteShape::Disc, size);
        for (const ElectronDot& e : electrons) {
            if (e.color.a <= 0) continue;
            const PixelPoint p = t.transform.worldToPixels(t.camera, e.position);
            if (visible(p)) t.batch.sprite(dot, p, size, toSdl(e.color));
        }
        return;
    }

    t.batch.flush();
    const float side = std::round(size), inner = std::max(1.0f, side - 2.0f);
    std::map<std::uint32_t, std::vector<SDL_FRect>> byColour;
    for (const ElectronDot& e : electrons) {
        if (e.color.a <= 0) continue;
        const PixelPoint p = t.transform.worldToPixels(t.camera, e.position);
        if (!visible(p)) continue;
        const float x = std::round(p.x - side * 0.5f), y = std::round(p.y - side * 0.5f);
        auto& rects = byColour[key(toSdl(e.color))];
        rects.push_back({x + (side - inner) * 0.5f, y, inner, side});
        rects.push_back({x, y + (side - inner) * 0.5f, side, inner});
    }
    SDL_Renderer* renderer = t.batch.renderer();
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    for (const auto& [colour, rects] : byColour) {
        const Uint8 a = colour & 0xff;
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 24), static_cast<Uint8>(colour >> 16),
                               static_cast<Uint8>(colour >> 8), a);
        SDL_RenderFillRectsF(renderer, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
}

}  // namespace frontend
