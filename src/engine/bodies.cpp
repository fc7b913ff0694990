#include "engine/bodies.h"

#include <cmath>

namespace engine {

void Bodies::integrate(double dt) {
    pool_.forEach([dt](BodyId, RotatingBody& body) {
        body.angleDegrees =
            std::fmod(body.angleDegrees + body.angularVelocity * static_cast<float>(dt), 360.0f);
    });
}

}  // namespace engine
