/*
 * Selects a contact by rewriting nodeB of a borrowed resistor core, and swaps two sprite colours
 * to match. start() prepares the core and both sprites, then makes the first flip, which gives
 * nodeB its contact; an optional coroutine polls a flag for later flips.
 */
#include "game/behaviours/switch.h"

namespace game {

Switch::Switch(engine::Scene& scene, ResistorCore& resistorCore, Terminals terminals)
    : baseNode(terminals.base),
      leftNode(terminals.left),
      rightNode(terminals.right),
      scene_(scene),
      resistorCore_(resistorCore) {}

Switch::~Switch() {
    scene_.routines().stop(debugToggle_);
}

void Switch::start() {
    resistorCore_.resistance = 0;
    resistorCore_.nodeA = baseNode;
    transparent = {1, 1, 1, 0};
    leftSprite = {true, transparent};
    rightSprite = {true, transparent};
    // isLeftOn_ begins false, so this first flip makes it true, joins rightNode and shows the left
    // sprite.
    toggleSwitch();
    if (enableDebug) debugToggle_ = scene_.routines().start(debugToggle());
}

void Switch::toggleSwitch() {
    const bool was = isLeftOn_;
    isLeftOn_ = !was;
    // The lever picture shows the side it was pushed from.
    if (was) {
        resistorCore_.nodeB = leftNode;
        rightSprite.color = white;
        leftSprite.color = transparent;
    } else {
        resistorCore_.nodeB = rightNode;
        leftSprite.color = white;
        rightSprite.color = transparent;
    }
}

engine::Routine Switch::debugToggle() {
    for (;;) {
        co_await engine::waitSeconds(0.25);
        if (triggerToggle) {
            triggerToggle = false;
            toggleSwitch();
        }
    }
}

}  // namespace game
