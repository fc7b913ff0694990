// Settings of a placed element: which menu opens, the menus' results, and their replays at the
// pointer. Each applied change is recorded once.
#include <cmath>

#include "engine/app_log.h"
#include "game/board/detail/log_text.h"
#include "game/board/edit_recorder.h"
#include "game/board/elements_parent.h"
#include "game/board/led_color_dialog.h"
#include "game/board/resistance_dialog.h"
#include "game/common/component_kinds.h"
#include "game/cores/diode_core.h"

namespace game {

void ElementsParent::openElementSettings(ElementHandle clickedElement) {
    currentElement = clickedElement;
    const Element* element = current();
    if (!element || !element->coreElement) return;
    switch (componentKind(element->elementType).settings) {
        case SettingsMenu::Resistance:
            if (resistanceMenu_) {
                resistanceMenu_->show(
                    clickedElement,
                    static_cast<float>(element->coreElement->getResistance(-1, -1)));
            }
            break;
        case SettingsMenu::LedColour:
            if (ledMenu_) ledMenu_->show();
            break;
        case SettingsMenu::None:
            break;
    }
}

void ElementsParent::setCurrentElementsResistance(float resistance) {
    Element* element = current();
    if (!element || !element->coreElement) return;
    if (!std::isfinite(resistance) || resistance < 0) {
        APP_LOG("resistance refused: " << resistance);
        return;
    }
    // A stored circuit from before the fan lost its menu may still set its coil.
    if (componentKind(element->elementType).settings != SettingsMenu::Resistance) {
        APP_LOG("resistance refused: " << elementTypeName(element->elementType)
                                       << " has no resistance setting");
        return;
    }
    APP_LOG("Loaded Resistance:" << resistance
                                 << " elementType:" << elementTypeName(element->elementType));
    element->coreElement->setResistance(-1, -1, resistance);
    if (commandHandler_) commandHandler_->record(UpdateResistance{element->position(), resistance});
}

void ElementsParent::onLEDColorChange(const LedType& ledType) {
    Element* element = current();
    if (!element) return;
    auto* diode = dynamic_cast<DiodeCore*>(element->coreElement.get());
    if (!diode || !diode->isLED) {
        APP_LOG("LED colour not applied: element " << element->elementId << " is no LED");
        return;
    }
    diode->setLedType(ledType);
    if (commandHandler_)
        commandHandler_->record(UpdateLED{element->position(), ledType.getRawLedType()});
}

void ElementsParent::setCurrentElementsLevelId(const std::string& levelId) {
    Element* element = current();
    APP_LOG("iscurrentElementNull:" << detail::boolText(!element));
    if (!element) return;
    element->levelConfigs.updateElementId(levelId);
    if (commandHandler_) commandHandler_->record(UpdateLevelId{element->position(), levelId});
}

void ElementsParent::findAndSetElementsResistance(float resistance, engine::Vec3 at) {
    currentElement = getElement(grid_.GetValue(at));
    setCurrentElementsResistance(resistance);
}

void ElementsParent::onLEDColorChangeRedo(const LedType& ledType, engine::Vec3 at) {
    currentElement = getElement(grid_.GetValue(at));
    onLEDColorChange(ledType);
}

void ElementsParent::findAndSetElementsLevelId(const std::string& levelId, engine::Vec3 at) {
    currentElement = getElement(grid_.GetValue(at));
    setCurrentElementsLevelId(levelId);
}

}  // namespace game
