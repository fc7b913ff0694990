/*
 * Builds the behaviour objects for each element and lends the element's core raw pointers to them.
 * The entries map owns the objects; the core only borrows, so its pointers have to be cleared
 * before an entry goes. Creation leads to attach, while destruction only queues a handle that
 * dropDestroyed works through at the end of the frame. The accessors and visibleState read the
 * same map and answer null or defaults for an element without an entry.
 */
#include "game/simulation/element_behaviours.h"

#include "game/common/component_kinds.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"

namespace game {

// Holds a handle and looks the element up on every call instead of keeping a pointer, so a call
// made after the element is gone reads a zero position or changes nothing.
class ElementBehaviours::Host final : public BehaviourHost {
  public:
    Host(Board& board, ElementHandle element) : board_(board), element_(element) {}

    engine::Vec3 position() const override {
        const Element* element = board_.element(element_);
        return element ? element->position() : engine::Vec3{};
    }
    void setValueText(const std::string& text) override {
        if (Element* element = board_.element(element_)) element->valueText = text;
    }
    void setDefaultColor(engine::Color color) override {
        if (Element* element = board_.element(element_)) element->defaultColor = color;
    }

  private:
    Board& board_;
    ElementHandle element_;
};

ElementBehaviours::ElementBehaviours(Board& board, ElementsParent& elementsParent,
                                     BehaviourContext context)
    : board_(board), context_(context) {
    created_ =
        elementsParent.elementCreated.subscribe([this](Element& element) { attach(element); });
    // Only noted here: the behaviours stay alive until the frame ends, so the pointers their cores
    // hold remain valid until then.
    destroyedSubscription_ = board.elementDestroyed.subscribe(
        [this](ElementHandle element) { destroyed_.push_back(element); });
    // End-of-frame work runs before destroyed elements are freed.
    endOfFrame_ = context_.scene.onEndOfFrame([this] { dropDestroyed(); });
}

// The cores belong to the board and can live on, so their borrowed pointers are cleared before the
// entries are freed.
ElementBehaviours::~ElementBehaviours() {
    for (const auto& entry : entries_) detach(entry.first);
}

// Does nothing for an element without a core or one already attached; a second attach would
// otherwise replace the core's pointers with ones to objects about to be freed.
void ElementBehaviours::attach(Element& element) {
    if (!element.coreElement || entries_.contains(element.handle())) return;
    Entry entry;
    // On the heap, so the reference handed to a behaviour survives the entry's move into the map.
    // Entry declares it first, which destroys it after the behaviours.
    entry.host = std::make_unique<Host>(board_, element.handle());
    CoreElement& core = *element.coreElement;
    auto* diodeCore = dynamic_cast<DiodeCore*>(&core);
    auto* resistorCore = dynamic_cast<ResistorCore*>(&core);
    // The kind picks the behaviour, but the core's type must match too. When neither fits, the
    // entry holds just a host and every accessor returns null.
    const ComponentBehaviour behaviour = componentKind(element.elementType).behaviour;
    if (behaviour == ComponentBehaviour::Led && diodeCore) {
        entry.led = std::make_unique<DiodeLed>(context_, *entry.host, *diodeCore);
        diodeCore->led = entry.led.get();
        entry.led->start();
    } else if (behaviour == ComponentBehaviour::Diode && diodeCore) {
        entry.diode = std::make_unique<DiodeNormal>(context_, *entry.host);
        // A burnt diode smokes as a burst LED does; the red hit is the level's missed goal.
        entry.diode->burnEffect = EFFECT::EXPLOSION_SMOKE_TEXT;
        diodeCore->simulationCommons = entry.diode.get();
        entry.diode->start();
    } else if (behaviour == ComponentBehaviour::Fan && resistorCore) {
        entry.fan = std::make_unique<Fan>(context_, *entry.host);
        entry.fan->burnEffect = EFFECT::ELECTRICITY_BALL;
        resistorCore->fan = entry.fan.get();
        entry.fan->start();
    } else if (behaviour == ComponentBehaviour::Switch && resistorCore) {
        // An element with fewer than three end nodes gets a default handle for each one it lacks.
        const auto terminal = [&](std::size_t i) {
            return i < element.endNodes.size() ? element.endNodes[i] : NodeHandle{};
        };
        // The switch refers to the core and not the other way round, so detach has no pointer to
        // clear for it.
        entry.slideSwitch =
            std::make_unique<Switch>(context_.scene, *resistorCore,
                                     Switch::Terminals{terminal(0), terminal(1), terminal(2)});
        entry.slideSwitch->start();
    } else if (behaviour == ComponentBehaviour::ResistorBands && resistorCore) {
        entry.bands = std::make_unique<ResistorColorSetter>(context_.scene);
        resistorCore->resistorColorSetter = entry.bands.get();
    }
    // Moving the entry moves the owning pointers, not the objects, so the raw pointers already
    // given to the core stay good.
    entries_.emplace(element.handle(), std::move(entry));
}

// Clears every pointer attach may have set on this type of core, whichever behaviour was made. It
// leaves the entry itself to the caller, and returns quietly if the element or its core is gone.
void ElementBehaviours::detach(ElementHandle handle) {
    Element* element = board_.element(handle);
    if (!element || !element->coreElement) return;
    CoreElement& core = *element->coreElement;
    if (auto* diodeCore = dynamic_cast<DiodeCore*>(&core)) {
        diodeCore->led = nullptr;
        diodeCore->simulationCommons = nullptr;
    } else if (auto* resistorCore = dynamic_cast<ResistorCore*>(&core)) {
        resistorCore->fan = nullptr;
        resistorCore->resistorColorSetter = nullptr;
    }
}

void ElementBehaviours::dropDestroyed() {
    for (const ElementHandle element : destroyed_) {
        // An element that never had a core has no entry, and a handle queued twice has none the
        // second time.
        if (!entries_.contains(element)) continue;
        // Must precede the erase, which frees the objects the core still points to.
        detach(element);
        entries_.erase(element);
    }
    destroyed_.clear();
}

const ElementBehaviours::Entry* ElementBehaviours::find(ElementHandle element) const {
    const auto found = entries_.find(element);
    return found == entries_.end() ? nullptr : &found->second;
}

// The member pointer selects which behaviour to read. Null means either no entry or an element of
// another kind; a non-null result is borrowed and dies with the entry.
template <class Behaviour>
Behaviour* ElementBehaviours::part(ElementHandle element,
                                   std::unique_ptr<Behaviour> Entry::*member) const {
    const Entry* entry = find(element);
    return entry ? (entry->*member).get() : nullptr;
}

DiodeLed* ElementBehaviours::led(ElementHandle element) const {
    return part(element, &Entry::led);
}
DiodeNormal* ElementBehaviours::diode(ElementHandle element) const {
    return part(element, &Entry::diode);
}
Fan* ElementBehaviours::fan(ElementHandle element) const {
    return part(element, &Entry::fan);
}
Switch* ElementBehaviours::slideSwitch(ElementHandle element) const {
    return part(element, &Entry::slideSwitch);
}
ResistorColorSetter* ElementBehaviours::bands(ElementHandle element) const {
    return part(element, &Entry::bands);
}

// Fields that do not apply keep their defaults, so a resistor, an idle part and an unknown handle
// can all read the same: all false and no rotation.
VisibleState ElementBehaviours::visibleState(ElementHandle element) const {
    VisibleState state;
    const Entry* entry = find(element);
    if (!entry) return state;
    if (entry->led) {
        state.lit = entry->led->lit();
        state.burst = entry->led->burst();
    }
    if (entry->diode) state.burnt = entry->diode->burnt();
    if (entry->fan) {
        state.blown = entry->fan->blown();
        state.angularVelocity = entry->fan->angularVelocity();
    }
    return state;
}

}  // namespace game
