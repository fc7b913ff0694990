/*
 * Paints the board into a DrawTarget, turning world positions into pixels through the target's
 * transform and camera. Sizes follow the cell size on screen, with lower limits in pixels so that
 * thin lines and dots stay visible when the view is zoomed far out. Text is only queued while
 * painting, so drawLabels has to run after the other painters for it to appear. Element handles
 * are looked up again on every use, and those that no longer lead to an element are skipped.
 */
#include "frontend/board_painter.h"

#include "engine/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "frontend/dot_batch.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

// How strongly a highlight still shows: 1 when just triggered, 0 once faded to rest.
float highlightStrength(const game::Highlight& h) {
    // Also keeps the division below from dividing by zero. With a colorLerpTime of 1, a
    // startLerpTime of 0.25 gives 0.75, and anything past 1 is clamped to 0.
    if (h.colorLerpTime <= 0) return 0;
    return std::clamp(1.0f - h.startLerpTime / h.colorLerpTime, 0.0f, 1.0f);
}

void drawWires(DrawTarget& t, game::Board& board) {
    const float ppu = t.transform.pixelsPerWorldUnit(t.camera);
    // Most wires run along the grid: those become opaque rectangles, one fill per colour.
    std::map<std::uint32_t, std::vector<SDL_FRect>> straight;
    board.forEachWire([&](game::WireHandle, game::Wire& wire) {
        // Only the first two points are drawn, and a wire that does not have both yet is left out.
        if (wire.linePoints.size() < 2) return;
        const engine::Color color =
            lerp(palette::kWire, wire.highlight.color, highlightStrength(wire.highlight));
        const float width = std::max(2.0f, wire.lineWidth * ppu);
        const PixelPoint a = t.transform.worldToPixels(t.camera, wire.linePoints[0]);
        const PixelPoint b = t.transform.worldToPixels(t.camera, wire.linePoints[1]);
        const SDL_Color c = toSdl(color);
        // Only fully opaque wires that run level or upright on screen, within a thousandth of a
        // pixel, can become plain rectangles. Slanted or translucent ones are drawn as lines.
        if (c.a == 255 && (std::abs(a.x - b.x) < 1e-3f || std::abs(a.y - b.y) < 1e-3f)) {
            const float half = width * 0.5f;
            // The key packs red, green and blue into 24 bits, so 255, 128, 0 becomes 0xFF8000.
            // Alpha can be left out because only colours with alpha 255 get here, and the loop
            // below puts 255 back.
            const std::uint32_t key = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
            // The rectangle reaches half a width beyond both ends, so wires that meet at a corner
            // fill it. A wire from (10, 20) to (50, 20) of width 4 becomes x 8, y 18, 44 wide and
            // 4 high.
            straight[key].push_back({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                                     std::abs(a.x - b.x) + width, std::abs(a.y - b.y) + width});
        } else {
            t.batch.line(a, b, width, c);
        }
    });
    for (const auto& [key, rects] : straight) {
        t.batch.opaqueRects(rects,
                            SDL_Color{static_cast<Uint8>(key >> 16), static_cast<Uint8>(key >> 8),
                                      static_cast<Uint8>(key), 255});
    }
}

void drawNodes(DrawTarget& t, game::Board& board) {
    const float cell = board.cellSize() * t.transform.pixelsPerWorldUnit(t.camera);
    const float size = std::max(4.0f, cell * 0.42f);
    SDL_Texture* halo = t.sprites.get(SpriteShape::Glow, size * 2.2f);
    DotBatch freeNodes(t.batch, t.sprites, size), terminals(t.batch, t.sprites, size * 0.8f);
    board.forEachNode([&](game::NodeHandle, game::Node& node) {
        const PixelPoint at = t.transform.worldToPixels(t.camera, node.nodePoint);
        const float strength = highlightStrength(node.highlight);
        if (strength > 0)
            t.batch.sprite(halo, at, size * 2.2f,
                           toSdl(palette::withAlpha(node.highlight.color, strength)));
        (node.elements.empty() ? freeNodes : terminals).add(at, toSdl(node.highlight.color));
    });
    freeNodes.flush();
    terminals.flush();
}

void drawSelection(DrawTarget& t, const game::Element& element, float cell) {
    if (!element.selectEdgesVisible) return;
    const float arm = std::max(4.0f, cell * 0.5f), width = std::max(2.0f, cell * 0.1f);
    const SDL_Color color = toSdl(palette::kAccent);
    // The centre is the average of the four corners on screen. Comparing each corner with it gives
    // the arm directions without relying on the order of the corners or on which way y runs.
    PixelPoint centre{0, 0};
    std::array<PixelPoint, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = t.transform.worldToPixels(t.camera, element.selectEdgeCorners[i]);
        centre.x += corners[i].x * 0.25f;
        centre.y += corners[i].y * 0.25f;
    }
    for (const PixelPoint& c : corners) {
        // Each mark's arms point from its corner toward the frame's inside.
        const float sx = c.x < centre.x ? 1.0f : -1.0f, sy = c.y < centre.y ? 1.0f : -1.0f;
        t.batch.line(c, {c.x + sx * arm, c.y}, width, color);
        t.batch.line(c, {c.x, c.y + sy * arm}, width, color);
    }
}

}  // namespace

void drawBoard(DrawTarget& t, game::Board& board, const std::vector<game::ElementHandle>& elements,
               const LookOf& lookOf) {
    drawWires(t, board);
    const float unit = board.cellSize();
    const float cell = unit * t.transform.pixelsPerWorldUnit(t.camera);
    for (game::ElementHandle handle : elements) {
        const game::Element* element = board.element(handle);
        if (!element) continue;
        ElementCanvas canvas(t, element->position(), element->quarterTurns(),
                             unit * element->scale());
        drawComponent(canvas, element->elementType, lookOf(*element));
    }
    drawNodes(t, board);
    // A second pass, after all components and nodes, so that no neighbour drawn later covers a
    // selection mark.
    for (game::ElementHandle handle : elements) {
        const game::Element* element = board.element(handle);
        if (!element) continue;
        drawSelection(t, *element, cell);
        if (element->levelConfigs.elementId.visible &&
            !element->levelConfigs.elementId.text.empty()) {
            // This canvas has no quarter turns, unlike the one the component was drawn with, so
            // the id stays below the part however the part is turned.
            ElementCanvas canvas(t, element->position(), 0, unit * element->scale());
            canvas.label(element->levelConfigs.elementId.text, {0, -0.85f}, 0.5f,
                         {1.0f, 0.85f, 0.3f, 1});
        }
    }
}

// Wires come as pairs of world positions and components as handles. Frames are drawn from
// selectEdgeCorners whether or not the element is selected, so those corners must be up to date
// for unselected elements too.
void drawSimulationHighlight(DrawTarget& t, game::Board& board,
                             const game::SimulationHighlight& highlight) {
    if (highlight.empty()) return;
    const SDL_Color red = toSdl(palette::kAlert);
    const float cell = board.cellSize() * t.transform.pixelsPerWorldUnit(t.camera);
    const float width = std::max(3.0f, cell * 0.18f);
    for (const auto& [from, to] : highlight.wires) {
        t.batch.line(t.transform.worldToPixels(t.camera, from),
                     t.transform.worldToPixels(t.camera, to), width, red);
    }
    for (game::ElementHandle handle : highlight.elements) {
        const game::Element* element = board.element(handle);
        if (!element) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            t.batch.line(
                t.transform.worldToPixels(t.camera, element->selectEdgeCorners[i]),
                t.transform.worldToPixels(t.camera, element->selectEdgeCorners[(i + 1) % 4]),
                width * 0.6f, red);
        }
    }
}

// Frames each part the same way as the simulation highlight, from its selection corners and
// regardless of selection.
void drawMissedGoals(DrawTarget& t, game::Board& board,
                     const std::vector<game::ElementHandle>& missed) {
    const SDL_Color amber = toSdl(palette::kMissedGoal);
    const float cell = board.cellSize() * t.transform.pixelsPerWorldUnit(t.camera);
    const float width = std::max(2.0f, cell * 0.12f);
    for (game::ElementHandle handle : missed) {
        const game::Element* element = board.element(handle);
        if (!element) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            t.batch.line(
                t.transform.worldToPixels(t.camera, element->selectEdgeCorners[i]),
                t.transform.worldToPixels(t.camera, element->selectEdgeCorners[(i + 1) % 4]), width,
                amber);
        }
    }
}

// Each text is translated before it is measured, since the position depends on the width actually
// shown. alignX is the share of that width left of the label's point: a text 40 wide at x = 100
// starts at 80 with 0.5 and at 100 with 0. Vertically it is centred in every case.
void drawLabels(std::vector<QueuedLabel>& labels, TextCache& text) {
    for (const QueuedLabel& label : labels) {
        const std::string shown = engine::translate(label.text);
        const TextTexture& texture = text.get(shown, label.pixelSize);
        text.draw(shown, label.pixelSize,
                  label.center.x - static_cast<float>(texture.width) * label.alignX,
                  label.center.y - static_cast<float>(texture.height) * 0.5f, label.color,
                  TextAlign::Left);
    }
    // Emptied so that a list used again for the next frame does not repeat these labels.
    labels.clear();
}

}  // namespace frontend
