#pragma once
// Collects triangles that share a texture (or none) and hands them to SDL in one call; a
// change of texture flushes, so drawing order is kept.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/vec.h"
#include "frontend/screen_transform.h"

namespace frontend {

SDL_Color toSdl(engine::Color color);

class GeometryBatch {
  public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // A texture stretched over a square of `size` pixels centred on `center`, turned by
    // `degrees` (counter-clockwise on screen).
    void sprite(SDL_Texture* texture, PixelPoint center, float size, SDL_Color color,
                float degrees = 0);
    void quad(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color color);
    void rect(const SDL_FRect& rect, SDL_Color color) { quad(nullptr, rect, color); }
    // A straight band of the given width from a to b.
    void line(PixelPoint a, PixelPoint b, float width, SDL_Color color);
    // A convex polygon filled as a fan from its first point.
    void polygon(const PixelPoint* points, int count, SDL_Color color);
    void triangle(PixelPoint a, PixelPoint b, PixelPoint c, SDL_Color color);

    void flush();
    SDL_Renderer* renderer() const { return renderer_; }
    // An opaque rectangle filled at once, without blending: for large areas, which the
    // software renderer blends pixel by pixel even when nothing shows through.
    void opaqueRect(const SDL_FRect& rect, SDL_Color color) { opaqueRects({&rect, 1}, color); }
    void opaqueRects(std::span<const SDL_FRect> rects, SDL_Color color);

  private:
    void use(SDL_Texture* texture);
    void vertex(PixelPoint p, SDL_Color color, float u = 0, float v = 0);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace frontend
