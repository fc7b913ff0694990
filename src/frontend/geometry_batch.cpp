/*
 * Turns shapes into indexed triangles in pixel space and gathers them in two shared vectors until
 * flush() submits them in one SDL_RenderGeometry call. The gathered shapes pass through use(),
 * which submits pending triangles when the texture differs, and then append vertices and indices
 * counted from the vector's current size. opaqueRects() bypasses the vectors and draws at once.
 * Whatever is pending after the last shape waits there until someone calls flush() again.
 */
#include "frontend/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace frontend {

SDL_Color toSdl(engine::Color color) {
    auto channel = [](float v) {
        // Clamping first keeps an out-of-range channel from wrapping in the Uint8 cast; 0.5
        // becomes 127.5 and rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void GeometryBatch::use(SDL_Texture* texture) {
    if (texture != texture_) {
        // The flush must come before the switch, because flush() draws with whatever texture_
        // holds at that moment.
        flush();
        texture_ = texture;
    }
}

void GeometryBatch::vertex(PixelPoint p, SDL_Color color, float u, float v) {
    vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {u, v}});
}

void GeometryBatch::sprite(SDL_Texture* texture, PixelPoint center, float size, SDL_Color color,
                           float degrees) {
    // A null texture draws nothing here, while quad() takes null to mean plain colour.
    if (!texture || color.a == 0) return;
    const float half = size * 0.5f;
    if (degrees == 0) {
        quad(texture, SDL_FRect{center.x - half, center.y - half, size, size}, color);
        return;
    }
    use(texture);
    const float radians = degrees * 3.14159265f / 180.0f;
    // Both terms already include half the size. At 90 degrees c is 0 and s is half, so the first
    // corner moves from top-left to bottom-left.
    const float c = std::cos(radians) * half, s = std::sin(radians) * half;
    const int base = static_cast<int>(vertices_.size());
    // Screen y points down, so a counter-clockwise turn subtracts the sine from y.
    vertex({center.x + (-c - s), center.y - (-s + c)}, color, 0, 0);
    vertex({center.x + (c - s), center.y - (s + c)}, color, 1, 0);
    vertex({center.x + (c + s), center.y - (s - c)}, color, 1, 1);
    vertex({center.x + (-c + s), center.y - (-s - c)}, color, 0, 1);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::quad(SDL_Texture* texture, const SDL_FRect& r, SDL_Color color) {
    if (color.a == 0) return;
    use(texture);
    const int base = static_cast<int>(vertices_.size());
    vertex({r.x, r.y}, color, 0, 0);
    vertex({r.x + r.w, r.y}, color, 1, 0);
    vertex({r.x + r.w, r.y + r.h}, color, 1, 1);
    vertex({r.x, r.y + r.h}, color, 0, 1);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::line(PixelPoint a, PixelPoint b, float width, SDL_Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A near-zero length gives no direction and would be divided by below, so such a line draws
    // nothing.
    if (length < 1e-4f || color.a == 0) return;
    const float half = width * 0.5f;
    // Axis-aligned bands are rectangles; extend them by half a width so corners meet squarely.
    if (std::abs(dx) < 1e-3f || std::abs(dy) < 1e-3f) {
        // From (10, 10) to (30, 10) at width 4 this gives a rectangle at (8, 8), 24 wide and 4
        // high.
        const float left = std::min(a.x, b.x) - half, top = std::min(a.y, b.y) - half;
        rect(SDL_FRect{left, top, std::abs(dx) + width, std::abs(dy) + width}, color);
        return;
    }
    use(nullptr);
    // The unit normal scaled to half the width; slanted bands end exactly at a and b, without the
    // extension above.
    const float nx = -dy / length * half, ny = dx / length * half;
    const int base = static_cast<int>(vertices_.size());
    vertex({a.x + nx, a.y + ny}, color);
    vertex({b.x + nx, b.y + ny}, color);
    vertex({b.x - nx, b.y - ny}, color);
    vertex({a.x - nx, a.y - ny}, color);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::polygon(const PixelPoint* points, int count, SDL_Color color) {
    if (count < 3 || color.a == 0) return;
    use(nullptr);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) vertex(points[i], color);
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i)
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void GeometryBatch::triangle(PixelPoint a, PixelPoint b, PixelPoint c, SDL_Color color) {
    const PixelPoint points[3] = {a, b, c};
    polygon(points, 3, color);
}

void GeometryBatch::opaqueRects(std::span<const SDL_FRect> rects, SDL_Color color) {
    if (rects.empty()) return;
    // Shapes gathered earlier must reach the renderer first, or they would later paint over these
    // rectangles.
    flush();
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer_, &previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The colour's own alpha is ignored, so even a fully transparent colour fills here.
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
    SDL_SetRenderDrawBlendMode(renderer_, previous);
}

void GeometryBatch::flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace frontend
