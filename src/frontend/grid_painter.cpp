/*
 * Fills the whole board rectangle, then finds the grid lines that cross the view and draws them as
 * one-pixel opaque strips. Fill and lines are placed through the same camera transform, so they
 * move and zoom together. The order of fill, minor lines, major lines matters, because each later
 * fill covers the earlier ones where they cross.
 */
#include "frontend/grid_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/palette.h"

namespace frontend {

void drawGrid(GeometryBatch& batch, const ScreenTransform& transform,
              const engine::OrthoCamera& camera, const GridGeometry& grid) {
    const float c = grid.cellSize;
    const engine::Vec3 lo = grid.origin;
    const engine::Vec3 hi{lo.x + static_cast<float>(grid.width) * c,
                          lo.y + static_cast<float>(grid.height) * c, 0};
    // World y points up and pixel y down, so the board's highest y gives the top edge.
    const PixelPoint topLeft = transform.worldToPixels(camera, {lo.x, hi.y, 0});
    const PixelPoint bottomRight = transform.worldToPixels(camera, {hi.x, lo.y, 0});
    batch.opaqueRect(
        SDL_FRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
        toSdl(palette::kBoard));

    const float cellPixels = c * transform.pixelsPerWorldUnit(camera);
    // At 4 pixels a cell only every fifth line is drawn, 20 pixels apart; at 0.5 even those would
    // be 2.5 apart, so the plain board is left.
    const int step = cellPixels >= 5.0f ? 1 : 5;
    if (cellPixels * static_cast<float>(step) < 3.0f) return;

    const engine::Vec3 viewLo =
        transform.pixelsToWorld(camera, {0, static_cast<float>(transform.pixelHeight())});
    const engine::Vec3 viewHi =
        transform.pixelsToWorld(camera, {static_cast<float>(transform.pixelWidth()), 0});
    // Rounding outwards keeps lines at the view's edge, and the clamp keeps the indices on the
    // board.
    const int x0 = std::clamp(static_cast<int>(std::floor((viewLo.x - lo.x) / c)), 0, grid.width);
    const int x1 = std::clamp(static_cast<int>(std::ceil((viewHi.x - lo.x) / c)), 0, grid.width);
    const int y0 = std::clamp(static_cast<int>(std::floor((viewLo.y - lo.y) / c)), 0, grid.height);
    const int y1 = std::clamp(static_cast<int>(std::ceil((viewHi.y - lo.y) / c)), 0, grid.height);
    const float top = std::max(topLeft.y, 0.0f),
                bottom = std::min(bottomRight.y, static_cast<float>(transform.pixelHeight()));
    const float left = std::max(topLeft.x, 0.0f),
                right = std::min(bottomRight.x, static_cast<float>(transform.pixelWidth()));

    // Opaque fills in two calls, one per line colour: far cheaper than blended geometry.
    std::vector<SDL_FRect> minor, major;
    // Starting on a multiple of step keeps coarse lines on the major ones: with x0 = 7 and step 5
    // the loop starts at 5.
    for (int x = x0 - x0 % step; x <= x1; x += step) {
        const float px =
            std::round(transform.worldToPixels(camera, {lo.x + static_cast<float>(x) * c, 0, 0}).x);
        (x % 5 == 0 ? major : minor).push_back(SDL_FRect{px, top, 1, bottom - top});
    }
    for (int y = y0 - y0 % step; y <= y1; y += step) {
        const float py =
            std::round(transform.worldToPixels(camera, {0, lo.y + static_cast<float>(y) * c, 0}).y);
        (y % 5 == 0 ? major : minor).push_back(SDL_FRect{left, py, right - left, 1});
    }
    batch.opaqueRects(minor, toSdl(palette::kGridLine));
    batch.opaqueRects(major, toSdl(palette::kGridMajor));
}

}  // namespace frontend
