/*
 * Turns a kind's table row into a ready core: the row picks the two terminals, the model picks the
 * class, and the behaviour sets the flags. The caller owns the result, but the core keeps pointers
 * to owner and netIds, so both must outlive it.
 */
#include "game/cores/core_factory.h"

#include "game/common/component_kinds.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"

namespace game {
namespace {

// An index past the end yields an empty handle, so a short terminal list is never read out of
// bounds.
NodeHandle terminal(std::span<const NodeHandle> terminals, std::size_t index) {
    return index < terminals.size() ? terminals[index] : NodeHandle{};
}

}  // namespace

std::unique_ptr<CoreElement> makeCoreElement(ElementType type,
                                             std::span<const NodeHandle> terminals,
                                             CoreOwner& owner, const NetIds& netIds) {
    const ComponentKind& kind = componentKind(type);
    // The indices come from the row, not from list order: a slide switch passes base, left and
    // right, and its {0, 2} hands the core base and right.
    const NodeHandle first = terminal(terminals, kind.coreTerminals[0]);
    const NodeHandle second = terminal(terminals, kind.coreTerminals[1]);
    switch (kind.model) {
        case ElectricalModel::Battery: {
            auto core = std::make_unique<DCVoltageSourceCore>(owner, netIds);
            core->positiveNode = first;
            core->negativeNode = second;
            core->nominalVoltage = kind.value;
            return core;
        }
        case ElectricalModel::Resistor: {
            auto core = std::make_unique<ResistorCore>(owner, netIds);
            core->nodeA = first;
            core->nodeB = second;
            core->resistance = static_cast<float>(kind.value);
            // At most one of these three flags is set. The potentiometer has no behaviour, so it
            // gets none and is a plain 10000 ohm resistance.
            core->isAResistor = kind.behaviour == ComponentBehaviour::ResistorBands;
            core->isFan = kind.behaviour == ComponentBehaviour::Fan;
            core->isASwitch = kind.behaviour == ComponentBehaviour::Switch;
            return core;
        }
        case ElectricalModel::Diode: {
            auto core = std::make_unique<DiodeCore>(owner, netIds);
            // The row's value is not used for diodes.
            core->positiveNode = first;
            core->negativeNode = second;
            core->isLED = kind.behaviour == ComponentBehaviour::Led;
            core->isNormalDiode = kind.behaviour == ComponentBehaviour::Diode;
            return core;
        }
    }
    // Reached only if the model holds a number outside its enumeration.
    return nullptr;
}

}  // namespace game
