#include "game/cores/resistance_text.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

std::string shortest(float value) {
    char buffer[64];
    // General form switches to an exponent from 1e7 up; whole digits read better there.
    const auto format =
        std::fabs(value) < 1e7f ? std::chars_format::general : std::chars_format::fixed;
    const int precision = format == std::chars_format::general ? 7 : 0;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string resistanceText(float ohms) {
    if (const float mega = ohms / 1000000.0f; mega >= 1) return shortest(mega) + "M";
    if (const float kilo = ohms / 1000.0f; kilo >= 1) return shortest(kilo) + "k";
    return shortest(ohms);
}

}  // namespace game
