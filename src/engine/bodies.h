#pragma once
// Rotating bodies: an angle that follows an angular velocity, integrated on the fixed step
// (the fan's blade, the loading ring).
#include "engine/pool.h"

namespace engine {

struct RotatingBody {
    float angleDegrees = 0;
    float angularVelocity = 0;  // degrees per second, counter-clockwise positive
};

using BodyId = Handle<RotatingBody>;

class Bodies {
  public:
    BodyId add(RotatingBody body = {}) { return pool_.create(body); }
    RotatingBody* get(BodyId id) { return pool_.get(id); }
    void remove(BodyId id) { pool_.destroy(id); }

    // Answers whether any body turned.
    bool integrate(double dt);
    void collect() { pool_.collect(); }

  private:
    Pool<RotatingBody> pool_;
};

}  // namespace engine
