#pragma once
// The simulation run the board editor switches on and off from the simulate toggle, and hands
// pointer releases to while the simulate tool is active.
#include "engine/vec.h"

namespace game {

class SimulationControl {
  public:
    virtual ~SimulationControl() = default;

    virtual void simulateStart() = 0;
    virtual void simulateStop() = 0;
    // Between a start and a stop: an edit replayed meanwhile restarts the run on the new board.
    virtual bool isRunning() const = 0;
    // A pointer release on the board at a world position while the simulation runs (selects a
    // component's readout).
    virtual void onLeftClickUp(engine::Vec3 at) = 0;
};

}  // namespace game
