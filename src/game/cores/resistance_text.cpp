#include "game/cores/resistance_text.h"

#include <cmath>

#include "engine/number_chars.h"

namespace game {
namespace {

std::string shortest(float value) {
    // General form switches to an exponent from 1e7 up; whole digits read better there.
    return std::fabs(value) < 1e7f ? engine::generalChars(value, 7) : engine::fixedChars(value, 0);
}

}  // namespace

std::string resistanceText(float ohms) {
    if (const float mega = ohms / 1000000.0f; mega >= 1) return shortest(mega) + "M";
    if (const float kilo = ohms / 1000.0f; kilo >= 1) return shortest(kilo) + "k";
    return shortest(ohms);
}

}  // namespace game
