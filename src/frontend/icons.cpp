/*
 * Builds every icon from lines, triangles, rectangles, discs and rings added to the caller's
 * batch. drawIcon() sets up a Pen for the box and runs one case of its switch; the pen turns unit
 * coordinates into pixels, so an icon scales with its box. Later shapes cover earlier ones, which
 * the icons with dark details rely on. Triangles are submitted here only when a shape changes the
 * batch's texture, so the last of them still wait for a flush.
 */
#include "frontend/icons.h"

#include <cmath>
#include <vector>

namespace frontend {
namespace {

constexpr float kPi = 3.14159265f;

// Icon space: (0, 0) top-left to (1, 1) bottom-right of the box.
struct Pen {
    // The pen borrows the batch, the cache and the box, so it must not outlive the drawIcon()
    // call. The colour is a copy, which lets a case change it halfway.
    GeometryBatch& batch;
    SpriteCache& sprites;
    const SDL_FRect& box;
    SDL_Color color;

    // In a box 40 pixels square at (100, 50), the point (0.5, 0.25) becomes (120, 60).
    PixelPoint p(float x, float y) const { return {box.x + x * box.w, box.y + y * box.h}; }
    // Strokes never get thinner than 1.5 pixels: 0.09 of a 12-pixel box would be 1.08. Only the
    // box's width counts, so a box that is not square gets strokes and discs sized by its width.
    float w(float units) const { return std::max(1.5f, units * box.w); }
    void line(float x0, float y0, float x1, float y1, float width = 0.09f) {
        batch.line(p(x0, y0), p(x1, y1), w(width), color);
    }
    void tri(float x0, float y0, float x1, float y1, float x2, float y2) {
        batch.triangle(p(x0, y0), p(x1, y1), p(x2, y2), color);
    }
    // Takes two corners, top-left first, not a corner and a size.
    void rect(float x0, float y0, float x1, float y1) {
        batch.rect(
            SDL_FRect{box.x + x0 * box.w, box.y + y0 * box.h, (x1 - x0) * box.w, (y1 - y0) * box.h},
            color);
    }
    void dot(float x, float y, float diameter) {
        // The sprite is asked for at the very size it is drawn.
        const float size = diameter * box.w;
        batch.sprite(sprites.get(SpriteShape::Disc, size), p(x, y), size, color);
    }
    void ring(float x, float y, float diameter) {
        const float size = diameter * box.w;
        batch.sprite(sprites.get(SpriteShape::Ring, size), p(x, y), size, color);
    }
    // An arc of short segments, angles in radians, y down.
    void arc(float cx, float cy, float radius, float from, float to, float width = 0.09f) {
        const int steps = 10;
        for (int i = 0; i < steps; ++i) {
            // Each segment starts where the previous one ended. Since y points down, a growing
            // angle runs clockwise on screen; a half circle is cut into steps of 18 degrees.
            const float a = from + (to - from) * static_cast<float>(i) / steps;
            const float b = from + (to - from) * static_cast<float>(i + 1) / steps;
            line(cx + radius * std::cos(a), cy + radius * std::sin(a), cx + radius * std::cos(b),
                 cy + radius * std::sin(b), width);
        }
    }
    // The point given is not the tip, which lies size further along the angle. With angle 0 and
    // size 0.16 the tip is at x + 0.16 and the two rear corners at about x - 0.13, 0.09 above and
    // below.
    void arrowHead(float x, float y, float angle, float size = 0.16f) {
        const float back = angle + kPi;
        tri(x + size * std::cos(angle), y + size * std::sin(angle),
            x + size * std::cos(back + 0.6f), y + size * std::sin(back + 0.6f),
            x + size * std::cos(back - 0.6f), y + size * std::sin(back - 0.6f));
    }
};

// An arc over the top with the arrow coming down at one end: left for undo, right for redo.
void undoArrow(Pen& pen, bool mirrored) {
    // The sine is negative over this range, which with y down means above the centre: the arc runs
    // from (0.22, 0.6) over (0.5, 0.32) to (0.78, 0.6).
    pen.arc(0.5f, 0.6f, 0.28f, kPi, 2.0f * kPi);
    // Only the end that carries the head differs between the two icons; a quarter turn points
    // down.
    pen.arrowHead(mirrored ? 0.78f : 0.22f, 0.68f, kPi * 0.5f, 0.18f);
}

}  // namespace

void drawIcon(GeometryBatch& batch, SpriteCache& sprites, Icon icon, const SDL_FRect& box,
              SDL_Color color) {
    Pen pen{batch, sprites, box, color};
    // There is no default case, so an Icon value added without a case would draw nothing.
    switch (icon) {
        case Icon::Line:
            pen.line(0.22f, 0.78f, 0.78f, 0.22f);
            pen.dot(0.22f, 0.78f, 0.22f);
            pen.dot(0.78f, 0.22f, 0.22f);
            break;
        case Icon::Move:
            pen.line(0.5f, 0.18f, 0.5f, 0.82f, 0.08f);
            pen.line(0.18f, 0.5f, 0.82f, 0.5f, 0.08f);
            pen.arrowHead(0.5f, 0.14f, -kPi * 0.5f);
            pen.arrowHead(0.5f, 0.86f, kPi * 0.5f);
            pen.arrowHead(0.14f, 0.5f, kPi);
            pen.arrowHead(0.86f, 0.5f, 0);
            break;
        case Icon::AddElement:
            pen.rect(0.2f, 0.44f, 0.8f, 0.56f);
            pen.rect(0.44f, 0.2f, 0.56f, 0.8f);
            break;
        case Icon::Delete:
            pen.rect(0.22f, 0.24f, 0.78f, 0.32f);
            pen.rect(0.4f, 0.16f, 0.6f, 0.24f);
            pen.line(0.3f, 0.36f, 0.34f, 0.84f, 0.08f);
            pen.line(0.7f, 0.36f, 0.66f, 0.84f, 0.08f);
            pen.line(0.34f, 0.84f, 0.66f, 0.84f, 0.08f);
            pen.line(0.5f, 0.42f, 0.5f, 0.76f, 0.06f);
            break;
        case Icon::Settings:
            // Eight spokes, 45 degrees apart, reach from radius 0.2 to 0.36; the rings that follow
            // lie over their inner parts.
            for (int tooth = 0; tooth < 8; ++tooth) {
                const float a = static_cast<float>(tooth) * kPi / 4.0f;
                pen.line(0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a),
                         0.5f + 0.36f * std::cos(a), 0.5f + 0.36f * std::sin(a), 0.13f);
            }
            pen.ring(0.5f, 0.5f, 0.52f);
            // A second, slightly smaller ring widens the rim inwards.
            pen.ring(0.5f, 0.5f, 0.46f);
            break;
        case Icon::Rotate:
            // Runs from -63 to 225 degrees, which leaves a gap of 72 degrees for the arrow.
            pen.arc(0.5f, 0.5f, 0.3f, -kPi * 0.35f, kPi * 1.25f);
            // The head sits at the arc's start and points a quarter turn back from the radius, so
            // it continues the curve counter-clockwise.
            pen.arrowHead(0.5f + 0.3f * std::cos(-kPi * 0.35f),
                          0.5f + 0.3f * std::sin(-kPi * 0.35f), -kPi * 0.35f - kPi * 0.5f);
            break;
        case Icon::LevelConfig:
            pen.rect(0.24f, 0.2f, 0.3f, 0.84f);
            pen.tri(0.3f, 0.2f, 0.8f, 0.34f, 0.3f, 0.48f);
            break;
        case Icon::Simulate:
            pen.tri(0.3f, 0.2f, 0.82f, 0.5f, 0.3f, 0.8f);
            break;
        case Icon::Stop:
            pen.rect(0.26f, 0.26f, 0.74f, 0.74f);
            break;
        case Icon::Undo:
            undoArrow(pen, false);
            break;
        case Icon::Redo:
            undoArrow(pen, true);
            break;
        case Icon::Save:
            pen.rect(0.2f, 0.2f, 0.8f, 0.8f);
            // The details are painted in a fixed dark colour over the filled square, whatever
            // colour the caller chose.
            pen.color = SDL_Color{20, 24, 30, 255};
            pen.rect(0.32f, 0.2f, 0.68f, 0.4f);
            pen.rect(0.3f, 0.54f, 0.7f, 0.74f);
            break;
        case Icon::Home:
            pen.tri(0.5f, 0.16f, 0.86f, 0.5f, 0.14f, 0.5f);
            // The walls start just above the roof's lower edge at 0.5, so no seam shows between
            // them.
            pen.rect(0.26f, 0.48f, 0.74f, 0.84f);
            pen.color = SDL_Color{20, 24, 30, 255};
            pen.rect(0.44f, 0.6f, 0.56f, 0.84f);
            break;
        case Icon::Info:
            pen.ring(0.5f, 0.5f, 0.72f);
            pen.dot(0.5f, 0.32f, 0.12f);
            pen.rect(0.45f, 0.44f, 0.55f, 0.72f);
            break;
        case Icon::MoveScreen:
            pen.ring(0.5f, 0.5f, 0.7f);
            // The smaller heads straddle the ring: its outer edge is at 0.15 and this tip at 0.2 -
            // 0.12 = 0.08.
            pen.arrowHead(0.5f, 0.2f, -kPi * 0.5f, 0.12f);
            pen.arrowHead(0.5f, 0.8f, kPi * 0.5f, 0.12f);
            pen.arrowHead(0.2f, 0.5f, kPi, 0.12f);
            pen.arrowHead(0.8f, 0.5f, 0, 0.12f);
            break;
    }
}

}  // namespace frontend
