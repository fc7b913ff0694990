/*
 * Draws the visible electrons as dots of one size, 0.28 of a cell but at least 3 pixels, through a
 * DotBatch that lives for this call.
 */
#include "frontend/electron_painter.h"

#include <algorithm>

#include "frontend/dot_batch.h"

namespace frontend {

void drawElectrons(DrawTarget& t, const std::vector<ElectronDot>& electrons, float cellSize) {
    const float size = std::max(3.0f, cellSize * t.transform.pixelsPerWorldUnit(t.camera) * 0.28f);
    const float w = static_cast<float>(t.transform.pixelWidth()),
                h = static_cast<float>(t.transform.pixelHeight());
    DotBatch dots(t.batch, t.sprites, size);
    for (const ElectronDot& e : electrons) {
        if (e.color.a <= 0) continue;
        const PixelPoint p = t.transform.worldToPixels(t.camera, e.position);
        // The margin of a whole dot keeps those whose centre is just outside the window while
        // their edge still shows.
        if (p.x > -size && p.y > -size && p.x < w + size && p.y < h + size)
            dots.add(p, toSdl(e.color));
    }
    dots.flush();
}

}  // namespace frontend
