#pragma once
// What the simulation tells the level flow: a restart caused by a switch flip is the same
// simulation, so the results gathered for each component are kept.
namespace game {

struct LevelSimulationFlags {
    bool isSameSimulation = false;
};

}  // namespace game
