/*
 * Computes a button's ohms twice: as the float handed out and as the decimal its label is written
 * from.
 */
#include "game/menus/resistor_value_button.h"

#include "game/menus/resistor_code.h"

namespace game {

ResistorValueButton& ResistorValueButton::setValue(float newDecadeValue, float factor) {
    decadeValue = newDecadeValue;
    value = factor * newDecadeValue;
    decimal = decimalOf(factor) * decimalOf(newDecadeValue);
    text = resistanceValueText(decimal);
    return *this;
}

}  // namespace game
