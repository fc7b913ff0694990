#include "game/cores/core_factory.h"

#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"

namespace game {
namespace {

NodeHandle terminal(std::span<const NodeHandle> terminals, std::size_t index) {
    return index < terminals.size() ? terminals[index] : NodeHandle{};
}

std::unique_ptr<CoreElement> battery(double volts, std::span<const NodeHandle> terminals,
                                     CoreOwner& owner, const NetIds& netIds) {
    auto core = std::make_unique<DCVoltageSourceCore>(owner, netIds);
    core->positiveNode = terminal(terminals, 0);
    core->negativeNode = terminal(terminals, 1);
    core->nominalVoltage = volts;
    return core;
}

std::unique_ptr<ResistorCore> resistor(float ohms, std::span<const NodeHandle> terminals,
                                       CoreOwner& owner, const NetIds& netIds) {
    auto core = std::make_unique<ResistorCore>(owner, netIds);
    core->nodeA = terminal(terminals, 0);
    core->nodeB = terminal(terminals, 1);
    core->resistance = ohms;
    return core;
}

std::unique_ptr<DiodeCore> diode(std::span<const NodeHandle> terminals, CoreOwner& owner,
                                 const NetIds& netIds) {
    auto core = std::make_unique<DiodeCore>(owner, netIds);
    core->positiveNode = terminal(terminals, 0);
    core->negativeNode = terminal(terminals, 1);
    return core;
}

}  // namespace

std::unique_ptr<CoreElement> makeCoreElement(ElementType type,
                                             std::span<const NodeHandle> terminals,
                                             CoreOwner& owner, const NetIds& netIds) {
    switch (type) {
        case ElementType::BATTERY_AA:
            return battery(1.5, terminals, owner, netIds);
        case ElementType::BATTERY_9V:
            return battery(9.0, terminals, owner, netIds);
        case ElementType::BATTERY_18650:
            return battery(3.7, terminals, owner, netIds);
        case ElementType::BATTERY_12V:
            return battery(12.0, terminals, owner, netIds);
        case ElementType::RESISTOR: {
            auto core = resistor(220, terminals, owner, netIds);
            core->isAResistor = true;
            return core;
        }
        case ElementType::POTENTIOMETER:
            return resistor(10000, terminals, owner, netIds);
        case ElementType::FAN_9V: {
            auto core = resistor(30, terminals, owner, netIds);
            core->isFan = true;
            return core;
        }
        case ElementType::SLIDE_SWITCH: {
            const NodeHandle baseAndRight[] = {terminal(terminals, 0), terminal(terminals, 2)};
            auto core = resistor(0, baseAndRight, owner, netIds);
            core->isASwitch = true;
            return core;
        }
        case ElementType::LED: {
            auto core = diode(terminals, owner, netIds);
            core->isLED = true;
            core->isNormalDiode = false;
            return core;
        }
        case ElementType::DIODE_NORMAL:
            return diode(terminals, owner, netIds);
    }
    return nullptr;
}

}  // namespace game
