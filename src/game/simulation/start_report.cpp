/*
 * Words the burnt-part notifications and keeps a single problem per report. The three message
 * functions hold no state and only format text; report() takes a finished message with its
 * highlight and stores problem, message and highlight together or not at all.
 */
#include "game/simulation/start_report.h"

#include <algorithm>
#include <cstdio>

#include "game/behaviours/number_text.h"

namespace game {

namespace {

std::string twoDecimals(double value) {
    const int size = std::snprintf(nullptr, 0, "%.2f", value);
    // One extra char holds the terminator that snprintf writes, dropped again below; a failed
    // measurement (negative size) ends as an empty string.
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.2f", value);
    text.pop_back();
    return text;
}

// "redLed" is a red LED.
std::string colourName(const LedType& type) {
    const std::string& model = type.diodeName;
    const std::string suffix = "Led";
    // A name of just "Led" stays whole rather than being cut to nothing.
    if (model.size() > suffix.size() && model.ends_with(suffix))
        return model.substr(0, model.size() - suffix.size());
    return model;
}

}  // namespace

std::string ledBurntMessage(double volts, const LedType& type) {
    return "LED burnt: " + twoDecimals(volts) + " V across it, a " + colourName(type) +
           " LED takes at most " + shortestText(type.maxVoltage) + " V. Add a resistor.";
}

std::string diodeBurntMessage(double amps, float maxCurrent) {
    return "Diode burnt: " + twoDecimals(amps) + " A through it, the diode takes at most " +
           shortestText(maxCurrent) + " A. Add a resistor.";
}

std::string fanBlownMessage(double watts, float maxPower) {
    return "Fan blown: " + twoDecimals(watts) + " W in it, the fan takes at most " +
           shortestText(maxPower) + " W. Add a resistor.";
}

void StartReport::report(StartProblem problem, std::string message, SimulationHighlight highlight) {
    // Relies on the declaration order of StartProblem: after OVERDRIVEN, NO_CLOSED_LOOP is dropped
    // but SHORT_CIRCUIT replaces it.
    if (problem <= problem_) return;
    problem_ = problem;
    message_ = std::move(message);
    highlight_ = std::move(highlight);
}

}  // namespace game
