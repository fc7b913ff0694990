/*
 * Judges one component's solved reading against a level's criterion. levelPassed settles a failure
 * the player saw first, then takes the reading from judgedReading and lets the first enabled check
 * return the verdict, so later ones are not consulted. The voltage and current checks share
 * within, whose bounds are inclusive.
 */
#include "game/challenges/level_passed.h"

#include <cmath>

#include "engine/app_log.h"
#include "game/cores/diode_core.h"

namespace game {
namespace {

// Rounding to float brings the value to the precision of the float bounds: a computed 0.1 would
// fall below a minimum of 0.1f, which widens to about 0.10000000149, but once rounded it equals
// it.
double magnitudeAt32Bits(double value) {
    return static_cast<double>(std::fabs(static_cast<float>(value)));
}

// NaN compares false both ways, so a reading that is not a number fails.
bool within(double value, float low, float high) {
    return value <= static_cast<double>(high) && value >= static_cast<double>(low);
}

}  // namespace

VoltageAndCurrent judgedReading(const CoreElement& core) {
    VoltageAndCurrent reading = core.getVAndI();
    if (core.getCoreElementType() != CoreElementType::DIODE) {
        reading.voltage = magnitudeAt32Bits(reading.voltage);
        reading.current = magnitudeAt32Bits(reading.current);
    }
    return reading;
}

bool levelPassed(const ElementLevelData& criterion, const CoreElement& core, SeenComponent seen) {
    const bool judged =
        criterion.useVoltageCutoff || criterion.useCurrentCutOff || criterion.checkForOnState;
    // With no criterion enabled, even a failed component passes.
    if (judged && seen.failed) return false;
    const VoltageAndCurrent reading = judgedReading(core);
    const bool isDiode = core.getCoreElementType() == CoreElementType::DIODE;
    if (criterion.useVoltageCutoff) {
        return within(reading.voltage, criterion.minVoltage, criterion.maxVoltage);
    }
    if (criterion.useCurrentCutOff) {
        return within(reading.current, criterion.minCurrent, criterion.maxCurrent);
    }
    if (criterion.checkForOnState) {
        const auto* diode = dynamic_cast<const DiodeCore*>(&core);
        if (!isDiode || !diode || !diode->isLED) return false;
        APP_LOG("checking on state LED:" << (seen.lit ? "True" : "False"));
        return seen.lit;
    }
    return true;
}

}  // namespace game
