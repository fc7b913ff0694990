/*
 * Catches infinities and NaN first, because formatShortest takes finite values only.
 */
#include "game/commands/float_text.h"

#include <cmath>

#include "game/common/float_text.h"

namespace game {

std::string formatFloat32(float value) {
    if (!std::isfinite(value)) return "null";
    return formatShortest(value);
}

}  // namespace game
