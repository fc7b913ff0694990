#pragma once
// What the board editor needs from the toolbox: which tool is active, the component the
// picker holds, and the simulate toggle. The toolbox implements it; an editor without one has no
// active tool.
#include "engine/callback.h"
#include "game/common/element_type.h"

namespace game {

class Toolbox {
  public:
    virtual ~Toolbox() = default;

    // Also refreshes the toolbox's memory of the last tool the player had on.
    virtual bool isSimulate() = 0;
    virtual bool isLineDraw() const = 0;
    virtual bool isMove() const = 0;
    virtual bool isAddElement() const = 0;
    virtual bool isDelete() const = 0;
    virtual bool isSettings() const = 0;
    virtual bool isRotate() const = 0;
    virtual bool isLevelSettings() const = 0;

    virtual ElementType getSelectedElementType() const = 0;
    // Switches the simulate toggle off without raising toggleSimulationAction.
    virtual void resetSimButton() = 0;

    // Raised with the new state when the player switches the simulation on or off.
    engine::Callback<bool> toggleSimulationAction;
};

}  // namespace game
