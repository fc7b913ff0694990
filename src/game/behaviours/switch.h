#pragma once
// The slide switch: a 0 Ω connection from its base to whichever contact the lever selects.
// Flipping changes only what the next circuit build sees.
#include "engine/routines.h"
#include "engine/scene.h"
#include "game/behaviours/behaviour_context.h"
#include "game/common/board_handles.h"
#include "game/cores/resistor_core.h"

namespace game {

class Switch {
  public:
    struct Terminals {
        NodeHandle base, left, right;
    };
    // The core is the switch's own, which outlives the behaviour.
    Switch(engine::Scene& scene, ResistorCore& resistorCore, Terminals terminals);
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;
    ~Switch();

    SpriteState leftSprite;
    SpriteState rightSprite;
    const NodeHandle baseNode;
    const NodeHandle leftNode;
    const NodeHandle rightNode;
    engine::Color white{1, 1, 1, 1};
    engine::Color transparent{1, 1, 1, 0};
    // Template checks: with enableDebug, setting triggerToggle flips the switch within 0.25 s.
    bool enableDebug = false;
    bool triggerToggle = false;

    void start();
    void toggleSwitch();

    bool isLeftOn() const { return isLeftOn_; }
    // The contact the base is joined to: the left one, or else the right one. The lever picture
    // stands on the other side.
    bool joinsLeft() const { return resistorCore_.nodeB == leftNode; }

  private:
    engine::Routine debugToggle();

    engine::Scene& scene_;
    ResistorCore& resistorCore_;
    bool isLeftOn_ = false;
    engine::RoutineId debugToggle_;
};

}  // namespace game
