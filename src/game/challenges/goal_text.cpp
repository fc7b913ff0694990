/*
 * Turns a verdict already reached and the part's measured values into one line of text. goalLine()
 * takes the first case that fits: a failed part that burst or blew, then the voltage window, the
 * current window and the lit check, so a goal with several checks on is worded by the first of
 * them. The number helpers choose decimals and unit, and passed is not worked out again here.
 */
#include "game/challenges/goal_text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/cores/diode_core.h"

namespace game {
namespace {

// Up to three significant digits, without trailing zeros: 3.26, 15.2, 120, 0.5.
std::string digits(double value) {
    // Decimals shrink as the number grows: 3.264 gives 3.26, 15.23 gives 15.2 and 120.4 gives 120.
    char buffer[32];
    const double magnitude = std::fabs(value);
    const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : 2;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Zeros are cut only behind a decimal point; without this test 120 would become 12.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value such as -0.001 prints as -0.00 and is cut down to -0, so the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

// A window's bounds in one unit, as an author writes them: "5–20 mA".
std::string window(double low, double high, bool current) {
    // The upper bound picks the unit for both: 0.005 and 0.02 give 5–20 mA, while 0.5 and 1.5 give
    // 0.5–1.5 A.
    const bool milli = current && std::fabs(high) < 1;
    const double scale = milli ? 1000 : 1;
    return digits(low * scale) + "\u2013" + digits(high * scale) +
           (current ? (milli ? " mA" : " A") : " V");
}

// A diode or LED with its anode below its cathode passes nothing: turned the wrong way.
bool backwards(const CoreElement& core) {
    if (core.getCoreElementType() != CoreElementType::DIODE) return false;
    // A reverse voltage of up to a tenth of a volt does not count as turned round.
    return core.getVAndI().voltage < -0.1;
}

}  // namespace

std::string currentText(double amperes) {
    const double magnitude = std::fabs(amperes);
    if (magnitude < 1) return digits(magnitude * 1000) + " mA";
    return digits(magnitude) + " A";
}

// Unlike currentText() and powerText(), this keeps the sign, so a diode's reverse voltage shows as
// negative.
std::string voltageText(double volts) {
    return digits(volts) + " V";
}

std::string powerText(double watts) {
    const double magnitude = std::fabs(watts);
    if (magnitude < 1) return digits(magnitude * 1000) + " mW";
    return digits(magnitude) + " W";
}

GoalLine goalLine(const ElementLevelData& goal, const CoreElement& core, SeenPart seen,
                  bool passed) {
    GoalLine line{goal.elementId, passed, {}};
    const std::string& id = goal.elementId;
    const VoltageAndCurrent measured = core.getVAndI();
    const bool diode = core.getCoreElementType() == CoreElementType::DIODE;
    // Diodes are judged on signed voltages, everything else on magnitudes.
    const double volts = diode ? measured.voltage : std::fabs(measured.voltage);
    if (!passed && seen.burst) {
        line.text = id + " burnt out: " + currentText(measured.current) + " is too much for it";
        return line;
    }
    if (!passed && seen.blown) {
        line.text = id + " blew: " + voltageText(volts) + " is too much for it";
        return line;
    }
    if (goal.useVoltageCutoff) {
        line.text = id + ": " + voltageText(volts);
        // A window that reaches below zero accepts some reverse voltage, so there the line gives
        // the numbers instead.
        if (!passed && backwards(core) && goal.minVoltage >= 0) {
            line.text = id + " is connected backwards";
        } else {
            line.text += (passed ? " (" : ", needs ") +
                         window(goal.minVoltage, goal.maxVoltage, false) + (passed ? ")" : "");
        }
        return line;
    }
    if (goal.useCurrentCutOff) {
        if (!passed && backwards(core)) {
            line.text = id + " is connected backwards";
            return line;
        }
        line.text = id + ": " + currentText(measured.current);
        line.text += (passed ? " (" : ", needs ") + window(goal.minCurrent, goal.maxCurrent, true) +
                     (passed ? ")" : "");
        return line;
    }
    if (goal.checkForOnState) {
        if (passed) {
            line.text = id + ": lit, " + currentText(measured.current);
        } else if (backwards(core)) {
            // Less than a microampere counts as no current; currentText() would print it as 0 mA.
            line.text = id + " is connected backwards";
        } else if (std::fabs(measured.current) < 1e-6) {
            line.text = id + " is dark: no current reaches it";
        } else {
            line.text = id + " is dark: " + currentText(measured.current) + " is too little";
        }
        return line;
    }
    line.text = id + ": no goal";
    return line;
}

}  // namespace game
