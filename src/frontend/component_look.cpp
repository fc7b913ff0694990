/*
 * Gathers a component's present appearance into one ComponentLook: its printed value, colour,
 * glow, damage and moving parts. componentLookOf lets each block that applies overwrite its own
 * fields, so a kind with no matching core or behaviour keeps the element's own text and colour and
 * the defaults for the rest. Voltage, current and resistance come from the element's core, while
 * fades, the blade angle, the lever and the bands come from its behaviours, looked up by the
 * element's handle.
 */
#include "frontend/component_look.h"

#include "game/behaviours/diode_led.h"
#include "game/behaviours/diode_normal.h"
#include "game/behaviours/fan.h"
#include "game/behaviours/resistor_color_setter.h"
#include "game/behaviours/switch.h"
#include "game/cores/dc_voltage_source_core.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistance_text.h"
#include "game/cores/resistor_core.h"
#include "game/menus/led_colours.h"

namespace frontend {
namespace {

// A damaged picture shows at its colour's alpha while it fades in; hidden, it shows nothing.
float damageOf(const game::SpriteState& sprite) {
    return sprite.visible ? sprite.color.a : 0.0f;
}

// "redLed" reads "red": the colour's name, so colour is never an LED's only cue.
std::string colourName(const std::string& diodeName) {
    // The strict size test leaves a name that is just "Led" whole, since cutting it would leave no
    // text.
    constexpr std::string_view suffix = "Led";
    if (diodeName.size() > suffix.size() && diodeName.ends_with(suffix))
        return diodeName.substr(0, diodeName.size() - suffix.size());
    return diodeName;
}

}  // namespace

ComponentLook componentLookOf(const game::Element& element,
                              const game::ElementBehaviours& behaviours) {
    ComponentLook look;
    look.valueText = element.valueText;
    const game::ElementHandle h = element.handle();
    // A dynamic_cast of a null pointer gives null, so an element without a core skips this block
    // and keeps its own text.
    if (const auto* battery =
            dynamic_cast<const game::DCVoltageSourceCore*>(element.coreElement.get())) {
        look.valueText = voltsLabel(battery->nominalVoltage);
    }
    if (const auto* diode = dynamic_cast<const game::DiodeCore*>(element.coreElement.get());
        diode && diode->isLED) {
        const std::string name = colourName(diode->ledType.diodeName);
        // With no text the name stands alone, without a trailing space.
        look.valueText = look.valueText.empty() ? name : name + " " + look.valueText;
    }
    if (const game::DiodeLed* led = behaviours.led(h)) {
        look.tint = game::ledColourOf(led->ledType().diodeName).value_or(led->ledType().color);
        // A hidden light counts as 0 and a negative alpha is raised to 0. The glow is a product,
        // so light at 0.5 with a brightness of 0.8 gives 0.4.
        const float light = led->light2D.visible ? std::max(0.0f, led->light2D.color.a) : 0.0f;
        const double amperes = element.coreElement ? element.coreElement->current : 0.0;
        look.glow = light * ledBrightness(amperes);
        look.damageAlpha = damageOf(led->damagedSprite);
    } else {
        look.tint = element.defaultColor;  // only an LED's picture shows its tint
    }
    if (const game::Fan* fan = behaviours.fan(h)) {
        look.bladeDegrees = fan->bladeRotation();
        look.damageAlpha = damageOf(fan->damagedSprite);
    }
    if (const game::DiodeNormal* diode = behaviours.diode(h))
        look.damageAlpha = damageOf(diode->damagedSprite);
    if (const game::Switch* lever = behaviours.slideSwitch(h)) {
        // Drawn from the contact the core joins, so the picture never says the other side.
        look.leftContactJoined = lever->joinsLeft();
        look.leftLeverAlpha = look.leftContactJoined ? 1.0f : 0.0f;
        look.rightLeverAlpha = look.leftContactJoined ? 0.0f : 1.0f;
    }
    if (element.elementType == game::ElementType::POTENTIOMETER) {
        if (const auto* core = dynamic_cast<const game::ResistorCore*>(element.coreElement.get())) {
            // Text and knob are both worked out from the same resistance, so they cannot disagree.
            look.valueText = game::resistanceText(core->resistance);
            look.knobTurn = knobTurnFor(core->resistance);
        }
    }
    if (const game::ResistorColorSetter* bands = behaviours.bands(h)) {
        look.bands = std::array<engine::Color, 3>{bands->band1, bands->band2, bands->band3};
        look.damageAlpha = damageOf(bands->damagedBase);
    }
    return look;
}

}  // namespace frontend
