/*
 * Words the problems of a start and merges them into one report. The message functions turn
 * measured values and limits into a sentence, passing measured values through readableAmount() so
 * that huge or non-finite ones stay readable. StartReport::report() then collects sentences,
 * highlights and the gravest problem, and message() joins the sentences.
 */
#include "game/simulation/start_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/behaviours/number_text.h"

namespace game {

namespace {

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// "redLed" is a red LED.
std::string colourName(const LedType& type) {
    // A name that is only "Led", or lacks that ending, comes back whole, so the colour is never
    // empty because of the cut.
    const std::string& model = type.diodeName;
    const std::string suffix = "Led";
    if (model.size() > suffix.size() && model.ends_with(suffix))
        return model.substr(0, model.size() - suffix.size());
    return model;
}

}  // namespace

std::string readableAmount(double value, const char* unit) {
    constexpr double kReadableUpTo = 1000;
    // Exactly 1000 still prints as "1000.00". NaN fails the finite test and, not being below zero,
    // reads as "over 1,000".
    if (!std::isfinite(value) || std::abs(value) > kReadableUpTo)
        return std::string(value < 0 ? "below \u22121,000 " : "over 1,000 ") + unit;
    return twoDecimals(value) + " " + unit;
}

std::string ledBurntMessage(double volts, const LedType& type) {
    return "LED burnt: " + readableAmount(volts, "V") + " across it, a " + colourName(type) +
           " LED takes at most " + shortestText(type.maxVoltage) + " V. Add a resistor.";
}

std::string ledOverCurrentMessage(double amps, double mostAmps) {
    // The cap applies after the conversion to mA: 0.025 A reads "25.00 mA", but 1.5 A reads "over
    // 1,000 mA".
    return "LED burnt: " + readableAmount(amps * 1000, "mA") +
           " through it, an LED takes at most " +
           shortestText(static_cast<float>(mostAmps * 1000)) + " mA. Add a resistor.";
}

std::string diodeBurntMessage(double amps, float maxCurrent) {
    return "Diode burnt: " + readableAmount(amps, "A") + " through it, the diode takes at most " +
           shortestText(maxCurrent) + " A. Add a resistor.";
}

std::string fanBlownMessage(double watts, float maxPower) {
    return "Fan blown: " + readableAmount(watts, "W") + " in it, the fan takes at most " +
           shortestText(maxPower) + " W. Add a resistor.";
}

std::string backwardsMessage(const char* part) {
    return std::string(part) +
           " the wrong way round: current passes it only from + to \u2212. Turn it round.";
}

std::string batteryOverloadMessage(double amps, double nominalVolts, double mostAmps) {
    return "Battery overloaded: " + readableAmount(amps, "A") + " asked of a " +
           shortestText(static_cast<float>(nominalVolts)) +
           " V battery, a real one gives at most about " +
           shortestText(static_cast<float>(mostAmps)) + " A. Add resistance.";
}

void StartReport::report(StartProblem problem, std::string message, SimulationHighlight highlight) {
    // Relies on the order of StartProblem's values: a later, lower one can't replace a higher one.
    problem_ = std::max(problem_, problem);
    // Two parts with the same sentence share one line, yet both are highlighted, as the highlights
    // are added below regardless.
    if (std::find(lines_.begin(), lines_.end(), message) == lines_.end())
        lines_.push_back(std::move(message));
    highlight_.elements.insert(highlight_.elements.end(), highlight.elements.begin(),
                               highlight.elements.end());
    highlight_.wires.insert(highlight_.wires.end(), highlight.wires.begin(), highlight.wires.end());
}

std::string StartReport::message() const {
    std::string text;
    // The newline goes before each further line, so the text has none at its end and is empty
    // without reports.
    for (const std::string& line : lines_) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace game
