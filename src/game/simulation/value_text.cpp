/*
 * Turns a voltage and a current into two readout lines, choosing micro, milli or the plain unit by
 * magnitude and keeping the sign.
 */
#include "game/simulation/value_text.h"

#include <cmath>
#include <cstdio>

#include "engine/app_log.h"

namespace game {

std::string ValueText::formatReading(const char* label, double value, const char* unitSuffix) {
    // Narrowed to float to match the float limits below, so exactly 0.001 A reads 1.00mA, not
    // 1000.00uA.
    const float magnitude = std::abs(static_cast<float>(value));
    double shown = value;
    const char* prefix = "";
    // Zero lands here too and reads 0.00u.
    if (magnitude < 0.001f) {
        shown = value * 1'000'000;
        prefix = "u";
    } else if (magnitude < 1.0f) {
        shown = value * 1000;
        prefix = "m";
    }
    if (shown == 0) shown = 0;  // a negative zero reads as plain zero
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", shown);
    return std::string(label) + number + prefix + unitSuffix;
}

void ValueText::show(double voltage, double current) {
    visible = true;
    APP_LOG("absV:" << std::abs(voltage) << "  absI:" << std::abs(current));
    vText = formatReading("Voltage : ", voltage, "V");
    iText = formatReading("Current : ", current, "A");
}

}  // namespace game
