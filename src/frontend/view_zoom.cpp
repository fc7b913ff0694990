/*
 * Hands the view's present position to the camera controller as its own.
 */
#include "frontend/view_zoom.h"

namespace frontend {

void zoomAroundViewCentre(game::CameraController& camera, const engine::OrthoCamera& view) {
    camera.moveCameraToPosition(view.position);
}

}  // namespace frontend
