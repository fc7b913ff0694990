#include "frontend/component_look.h"

#include <iomanip>
#include <sstream>

#include "game/cores/dc_voltage_source_core.h"

namespace frontend {
namespace {

std::string volts(double value) {
    std::ostringstream out;
    out << std::setprecision(3) << value << 'V';
    return out.str();
}

}  // namespace

ComponentLook componentLookOf(const game::Element& element) {
    ComponentLook look;
    look.valueText = element.valueText;
    if (element.elementType == game::ElementType::LED) look.tint = element.defaultColor;
    if (const auto* battery = dynamic_cast<const game::DCVoltageSourceCore*>(element.coreElement.get())) {
        look.valueText = volts(battery->nominalVoltage);
    }
    return look;
}

}  // namespace frontend
