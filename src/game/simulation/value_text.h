#pragma once
// The readout of the selected component's voltage and current, in the unit that suits the
// magnitude: "Voltage: 4.00 V", "Current: -500.00 µA".
#include <string>

namespace game {

class ValueText {
  public:
    std::string vText;
    std::string iText;
    // Why the part reads as it does, when it broke; else empty.
    std::string whyText;
    bool visible = false;

    void show(double voltage, double current, std::string why = {});
    void hide() { visible = false; }

    // One line of the readout: the label, the value scaled to its unit with two decimals.
    static std::string formatReading(const char* label, double value, const char* unitSuffix);
};

}  // namespace game
