/*
 * Steps the angles of all pooled bodies by one time slice, skipping those at rest.
 */
#include "engine/bodies.h"

#include <cmath>

namespace engine {

bool Bodies::integrate(double dt) {
    bool turned = false;
    pool_.forEach([dt, &turned](BodyId, RotatingBody& body) {
        if (body.angularVelocity == 0) return;
        turned = true;
        // fmod keeps the sign: 350 + 20 gives 10, -350 - 20 gives -10.
        body.angleDegrees =
            std::fmod(body.angleDegrees + body.angularVelocity * static_cast<float>(dt), 360.0f);
    });
    return turned;
}

}  // namespace engine
