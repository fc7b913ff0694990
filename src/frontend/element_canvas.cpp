#include "frontend/element_canvas.h"

#include <algorithm>
#include <cmath>

namespace frontend {

// Turns are brought into 0 to 3, negative ones too: -1 becomes 3. The pixel scale is worked out
// once, so a canvas must be made anew after the camera's zoom changes.
ElementCanvas::ElementCanvas(DrawTarget& target, engine::Vec3 root, int quarterTurns, float unit)
    : target_(target),
      root_(root),
      quarterTurns_(((quarterTurns % 4) + 4) % 4),
      unit_(unit),
      pixelsPerUnit_(unit * target.transform.pixelsPerWorldUnit(target.camera)) {}

PixelPoint ElementCanvas::at(float x, float y) const {
    // Each pass turns the point a quarter counter-clockwise, (x, y) to (-y, x): (1, 0) becomes (0,
    // 1), then (-1, 0).
    for (int turn = 0; turn < quarterTurns_; ++turn) {
        const float turned = -y;
        y = x;
        x = turned;
    }
    return target_.transform.worldToPixels(target_.camera,
                                           {root_.x + x * unit_, root_.y + y * unit_, 0});
}

void ElementCanvas::rect(float x0, float y0, float x1, float y1, engine::Color color) {
    // Quarter turns keep rectangles axis-aligned on screen, so they stay cheap rectangles.
    const PixelPoint a = at(x0, y0), b = at(x1, y1);
    // Turning, and y running down on screen, can make either corner the top left one, so the
    // smaller coordinates are picked.
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    target_.batch.rect(SDL_FRect{left, top, std::abs(b.x - a.x), std::abs(b.y - a.y)},
                       shade(color));
}

void ElementCanvas::line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color) {
    // A line keeps at least one pixel of width, so thin strokes do not vanish when zoomed out.
    target_.batch.line(at(a.x, a.y), at(b.x, b.y), std::max(1.0f, pixels(width)), shade(color));
}

void ElementCanvas::polygon(const std::vector<engine::Vec2>& points, engine::Color color) {
    std::vector<PixelPoint> pixelPoints;
    pixelPoints.reserve(points.size());
    for (engine::Vec2 p : points) pixelPoints.push_back(at(p.x, p.y));
    target_.batch.polygon(pixelPoints.data(), static_cast<int>(pixelPoints.size()), shade(color));
}

void ElementCanvas::sprite(SpriteShape shape, engine::Vec2 center, float diameter,
                           engine::Color color) {
    const float size = pixels(diameter);
    target_.batch.sprite(target_.sprites.get(shape, size), at(center.x, center.y), size,
                         shade(color));
}

void ElementCanvas::label(const std::string& text, engine::Vec2 center, float height,
                          engine::Color color) {
    // Labels grow and shrink with the part, but never below the smallest size that still
    // reads; once the part itself is smaller than that, the picture alone says what it is.
    constexpr int kSmallestReadable = 10;
    const int pixelSize =
        std::max(kSmallestReadable, static_cast<int>(std::lround(pixels(height))));
    if (static_cast<float>(pixelSize) > pixels(1.0f) || text.empty()) return;
    const PixelPoint point = at(center.x, center.y);
    // A turned part stands on end: its label above or below lands beside it, so it hangs off
    // the part's side rather than lying across the part.
    float alignX = 0.5f;
    if (quarterTurns_ % 2 == 1 && center.y != 0) alignX = point.x < at(0, 0).x ? 1.0f : 0.0f;
    target_.labels.push_back(
        {text,
         point,
         std::min(pixelSize, 64),
         {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a},
         alignX});
}

SDL_Color ElementCanvas::shade(engine::Color color) const {
    return toSdl({color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a});
}

}  // namespace frontend
