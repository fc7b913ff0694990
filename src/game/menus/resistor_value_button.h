#pragma once
// One value button of the resistance menu: an E24 value times the menu's decade factor.
#include <string>

#include "engine/callback.h"
#include "engine/vec.h"
#include "game/menus/resistor_code.h"

namespace game {

class ResistorValueButton {
  public:
    ResistorValueButton() = default;
    ResistorValueButton(const ResistorValueButton&) = delete;
    ResistorValueButton& operator=(const ResistorValueButton&) = delete;

    std::string text;      // the label
    float value = 0;       // ohms, the unrounded 32-bit product
    DecimalValue decimal;  // ohms as picked, which the label shows
    float decadeValue = 0;
    engine::Color highlightedcolor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color imageColor{1, 1, 1, 1};  // what the button's image shows now
    engine::Callback<ResistorValueButton&> onClickAction;

    ResistorValueButton& setValue(float newDecadeValue, float factor);
    ResistorValueButton& setValue(float factor) { return setValue(decadeValue, factor); }
    float getValue() const { return value; }
    const std::string& getStrValue() const { return text; }
    void setSelected(bool selected) { imageColor = selected ? highlightedcolor : defaultColor; }
    void click() { onClickAction.raise(*this); }
};

}  // namespace game
