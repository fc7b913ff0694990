/*
 * Decides whether a value read from a stored item may be replayed. Each check returns nothing for
 * an acceptable value and otherwise a text for the player's circuit problem; checkRecord calls
 * them through the pointers in each command's fields(). They only judge and never correct a value.
 */
#include "game/commands/detail/input_checks.h"

#include <array>
#include <cmath>
#include <sstream>

#include "game/common/text_limits.h"

namespace game::detail {
namespace {

constexpr std::array<std::string_view, 6> kDiodeModels = {"redLed",   "orangeLed", "yellowLed",
                                                          "greenLed", "blueLed",   "1n4004"};

// Puts the quoted key before the problem, as in "degrees" is 45, not +90 or -90.
std::string describe(std::string_view key, std::string_view problem) {
    return "\"" + std::string(key) + "\" " + std::string(problem);
}

}  // namespace

bool isKnownDiodeModel(std::string_view name) {
    for (std::string_view model : kDiodeModels) {
        if (model == name) return true;
    }
    return false;
}

Problem checkPosition(std::string_view key, const engine::Vec3& position) {
    if (engine::isFinite(position)) return std::nullopt;
    return describe(key, "is not a finite position");
}

Problem checkQuarterTurn(std::string_view key, const float& degrees) {
    // Exact comparison works because a float holds both values exactly; NaN equals neither and is
    // refused.
    if (degrees == 90.0f || degrees == -90.0f) return std::nullopt;
    std::ostringstream text;
    text << "is " << degrees << ", not +90 or -90";
    return describe(key, text.str());
}

Problem checkResistance(std::string_view key, const float& ohms) {
    // Infinity would pass the comparison alone, hence the finite test. Zero is accepted.
    if (std::isfinite(ohms) && ohms >= 0.0f) return std::nullopt;
    std::ostringstream text;
    text << "is " << ohms << ", not a finite resistance of zero or more";
    return describe(key, text.str());
}

Problem checkLedType(std::string_view key, const LedType& ledType) {
    if (!isKnownDiodeModel(ledType.diodeName)) {
        return describe(key, "names the unknown diode model \"" + ledType.diodeName + "\"");
    }
    const engine::Color c = ledType.color;
    // Colour channels and both voltage limits share one test, so a single NaN or infinity refuses
    // the whole LED type.
    for (float channel : {c.r, c.g, c.b, c.a, ledType.minVoltage, ledType.maxVoltage}) {
        if (!std::isfinite(channel)) return describe(key, "holds a value that is not finite");
    }
    return std::nullopt;
}

Problem checkLevelId(std::string_view, const std::string& id) {
    // Counts bytes, not characters, so a non-ASCII id in UTF-8 reaches the limit with fewer
    // characters.
    if (id.size() <= kMaxLevelIdBytes) return std::nullopt;
    return "the level id is longer than " + std::to_string(kMaxLevelIdBytes) + " bytes";
}

}  // namespace game::detail
