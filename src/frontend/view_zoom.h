#pragma once
// The camera follows a point that stays where the board opened (its top-left corner) until the
// first pan, and only the board's edges hold the view off it: zooming in from there would slide
// the player's circuit out of view. Every zoom control pins that point to the view's centre
// first, so the view zooms around what the player is looking at.
#include "engine/camera.h"
#include "game/input/camera_controller.h"

namespace frontend {

void zoomAroundViewCentre(game::CameraController& camera, const engine::OrthoCamera& view);

}  // namespace frontend
