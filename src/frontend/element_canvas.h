#pragma once
// Drawing in a component's own frame: block units from its root, unrotated, +x right, +y up.
// The canvas applies the component's position, quarter turns and cell size, so each picture is
// written once for the unturned component. Labels stay upright and are queued to be drawn
// after all geometry, which keeps the geometry in a few large batches.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/vec.h"
#include "frontend/geometry_batch.h"
#include "frontend/sprite_cache.h"
#include "frontend/text_cache.h"

namespace frontend {

struct QueuedLabel {
    std::string text;
    PixelPoint center;  // the point the text hangs from, at its middle height
    int pixelSize;
    engine::Color color;
    float alignX = 0.5f;  // the share of the text's width left of the point
};

struct DrawTarget {
    GeometryBatch& batch;
    SpriteCache& sprites;
    const ScreenTransform& transform;
    const engine::OrthoCamera& camera;
    std::vector<QueuedLabel>& labels;
};

class ElementCanvas {
  public:
    ElementCanvas(DrawTarget& target, engine::Vec3 root, int quarterTurns, float unit);

    PixelPoint at(float x, float y) const;
    float pixels(float units) const { return units * pixelsPerUnit_; }

    void rect(float x0, float y0, float x1, float y1, engine::Color color);
    void line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color);
    void polygon(const std::vector<engine::Vec2>& points, engine::Color color);
    void sprite(SpriteShape shape, engine::Vec2 center, float diameter, engine::Color color);
    void label(const std::string& text, engine::Vec2 center, float height, engine::Color color);
    // Every colour drawn afterwards is multiplied by this one (a see-through or tinted copy).
    void setTint(engine::Color tint) { tint_ = tint; }

  private:
    SDL_Color shade(engine::Color color) const;

    DrawTarget& target_;
    engine::Vec3 root_;
    int quarterTurns_;
    float unit_;
    float pixelsPerUnit_;
    engine::Color tint_{1, 1, 1, 1};
};

}  // namespace frontend
