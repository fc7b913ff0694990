#pragma once
// Toolbox icons drawn in code, each in a square given in pixels.
#include <SDL.h>

#include "frontend/geometry_batch.h"
#include "frontend/sprite_cache.h"

namespace frontend {

enum class Icon {
    Line,
    Move,
    AddElement,
    Delete,
    Settings,
    Rotate,
    LevelConfig,
    Simulate,
    Stop,
    Undo,
    Redo,
    Save,
    Home,
    Info,
    MoveScreen
};

void drawIcon(GeometryBatch& batch, SpriteCache& sprites, Icon icon, const SDL_FRect& box,
              SDL_Color color);

}  // namespace frontend
