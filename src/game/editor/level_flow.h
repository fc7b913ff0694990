#pragma once
// The level flow's flags the board editor consults, and its settings screen. The level flow
// derives from this and owns the flags; an editor without one behaves as in the sandbox.
#include "engine/vec.h"

namespace game {

class LevelFlow {
  public:
    virtual ~LevelFlow() = default;

    // Opens the level editor's criterion screen for the component at a world position.
    virtual void openSettingsMenu(engine::Vec3 at) = 0;

    bool enableLevelMode = false;        // a challenge level is open
    bool enableLevelEditorMode = false;  // level editor build
    bool isLevelLoading = false;         // a level's components are being set up
    bool authoring = false;              // a level of My Levels is being made on the board
};

}  // namespace game
