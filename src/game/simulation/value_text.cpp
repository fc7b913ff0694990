#include "game/simulation/value_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/app_log.h"

namespace game {

std::string ValueText::formatReading(const char* label, double value, const char* unitSuffix) {
    const float magnitude = std::abs(static_cast<float>(value));
    // Beyond this the digits say nothing a person can read.
    constexpr float kReadableUpTo = 1000.0f;
    if (!(magnitude <= kReadableUpTo))
        return std::string(label) + (value < 0 ? "below -1,000 " : "over 1,000 ") + unitSuffix;
    double shown = value;
    const char* prefix = "";
    if (magnitude < 0.001f) {
        shown = value * 1'000'000;
        prefix = "µ";
    } else if (magnitude < 1.0f) {
        shown = value * 1000;
        prefix = "m";
    }
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", shown);
    // A value that rounds to zero reads as plain zero, whichever side it came from.
    const std::string_view text = std::string_view(number) == "-0.00" ? "0.00" : number;
    return std::string(label) + std::string(text) + " " + prefix + unitSuffix;
}

void ValueText::show(double voltage, double current, std::string why) {
    visible = true;
    whyText = std::move(why);
    APP_LOG("absV:" << std::abs(voltage) << "  absI:" << std::abs(current));
    vText = formatReading("Voltage: ", voltage, "V");
    iText = formatReading("Current: ", current, "A");
}

}  // namespace game
