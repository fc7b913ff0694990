#pragma once
// Electrons as small glowing dots, all copies of one cached sprite in one batch.
#include <vector>

#include "engine/vec.h"
#include "frontend/element_canvas.h"

namespace frontend {

struct ElectronDot {
    engine::Vec3 position;
    engine::Color color;  // transparent inside hider areas
};

void drawElectrons(DrawTarget& target, const std::vector<ElectronDot>& electrons, float cellSize);

}  // namespace frontend
