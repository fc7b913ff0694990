#pragma once
// The board's grid of blocks: a board rectangle with a line between blocks, every fifth line
// stronger. Only what the camera sees is drawn, and fine lines give way when zoomed far out.
#include "engine/camera.h"
#include "frontend/geometry_batch.h"
#include "frontend/screen_transform.h"

namespace frontend {

struct GridGeometry {
    int width = 200, height = 200;
    float cellSize = 1;
    engine::Vec3 origin{};
};

void drawGrid(GeometryBatch& batch, const ScreenTransform& transform,
              const engine::OrthoCamera& camera, const GridGeometry& grid);

}  // namespace frontend
