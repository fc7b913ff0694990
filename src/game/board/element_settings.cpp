// Settings of a placed element, each applied to the element standing on the block at the
// recorded position.
#include <cmath>

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/board/elements_parent.h"
#include "game/common/component_kinds.h"
#include "game/cores/diode_core.h"

namespace game {

// The position given may lie on another block of the element than its root. The command answered
// names the root, itself a footprint block, so a replay finds the same element. An element without
// a core, or one the editor holds lifted, is refused.
std::optional<UpdateResistance> ElementsParent::setResistance(engine::Vec3 at, float resistance) {
    Element* element = placedAt(at);
    if (!element || !element->coreElement) return std::nullopt;
    // NaN compares false with `< 0`, so finiteness needs its own test; zero passes.
    if (!std::isfinite(resistance) || resistance < 0) {
        APP_LOG("resistance refused: " << resistance);
        return std::nullopt;
    }
    // A stored circuit from before the fan lost its menu may still set its coil.
    if (componentKind(element->elementType).settings != SettingsMenu::Resistance) {
        APP_LOG("resistance refused: " << elementTypeName(element->elementType)
                                       << " has no resistance setting");
        return std::nullopt;
    }
    APP_LOG("Loaded Resistance:" << resistance
                                 << " elementType:" << elementTypeName(element->elementType));
    element->coreElement->setResistance(-1, -1, resistance);
    return UpdateResistance{element->position(), resistance};
}

std::optional<UpdateLED> ElementsParent::setLed(engine::Vec3 at, const LedType& ledType) {
    Element* element = placedAt(at);
    if (!element) return std::nullopt;
    // The cast gives null for a missing core as well as for a core of another kind, so one test
    // covers both; an ordinary diode is then refused by isLED.
    auto* diode = dynamic_cast<DiodeCore*>(element->coreElement.get());
    if (!diode || !diode->isLED) {
        APP_LOG("LED colour not applied: element " << element->elementId << " is no LED");
        return std::nullopt;
    }
    diode->setLedType(ledType);
    return UpdateLED{element->position(), ledType.getRawLedType()};
}

std::optional<UpdateLevelId> ElementsParent::setLevelId(engine::Vec3 at,
                                                        const std::string& levelId) {
    Element* element = placedAt(at);
    APP_LOG("iscurrentElementNull:" << detail::boolText(!element));
    if (!element) return std::nullopt;
    // An empty id leaves criterion and label as they were, yet the command is still answered.
    element->levelConfigs.updateElementId(levelId);
    return UpdateLevelId{element->position(), levelId};
}

}  // namespace game
