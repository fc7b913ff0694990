#pragma once
// Gives every element on the board the behaviour of its kind as the element is created, wires
// it to the element's core, and drops it at the end of the frame the element is destroyed in,
// while the core is still there to be told. Must not outlive the board.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/behaviours/behaviour_context.h"
#include "game/behaviours/diode_led.h"
#include "game/behaviours/diode_normal.h"
#include "game/behaviours/fan.h"
#include "game/behaviours/resistor_color_setter.h"
#include "game/behaviours/switch.h"
#include "game/board/elements_parent.h"

namespace game {

// What the player sees of a component's reaction.
struct VisibleState {
    bool lit = false;
    bool burst = false;
    bool burnt = false;
    bool blown = false;
    float angularVelocity = 0;
};

class ElementBehaviours {
  public:
    ElementBehaviours(Board& board, ElementsParent& elementsParent, BehaviourContext context);
    ElementBehaviours(const ElementBehaviours&) = delete;
    ElementBehaviours& operator=(const ElementBehaviours&) = delete;
    ~ElementBehaviours();

    void attach(Element& element);

    DiodeLed* led(ElementHandle element) const;
    DiodeNormal* diode(ElementHandle element) const;
    Fan* fan(ElementHandle element) const;
    Switch* slideSwitch(ElementHandle element) const;
    ResistorColorSetter* bands(ElementHandle element) const;
    VisibleState visibleState(ElementHandle element) const;

    const BehaviourContext& context() const { return context_; }

  private:
    class Host;
    struct Entry {
        std::unique_ptr<Host> host;
        std::unique_ptr<DiodeLed> led;
        std::unique_ptr<DiodeNormal> diode;
        std::unique_ptr<Fan> fan;
        std::unique_ptr<Switch> slideSwitch;
        std::unique_ptr<ResistorColorSetter> bands;
    };
    const Entry* find(ElementHandle element) const;
    template <class Behaviour>
    Behaviour* part(ElementHandle element, std::unique_ptr<Behaviour> Entry::*member) const;
    void detach(ElementHandle element);
    void dropDestroyed();

    Board& board_;
    BehaviourContext context_;
    std::unordered_map<ElementHandle, Entry> entries_;
    // Destroyed since the last frame's end; only these are looked up when it comes.
    std::vector<ElementHandle> destroyed_;
    engine::Subscription created_, destroyedSubscription_, endOfFrame_;
};

}  // namespace game
