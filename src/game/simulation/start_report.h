#pragma once
// What a simulation start tells the player when something went wrong: one line per problem,
// each naming the part it concerns with numbers a person can read, and the components and wires
// they concern, highlighted for a moment.
#include <string>
#include <utility>
#include <vector>

#include "engine/vec.h"
#include "game/common/board_handles.h"
#include "game/common/led_type.h"

namespace game {

inline constexpr const char* kShortCircuitMessage = "Short Circuit Alert!";
inline constexpr const char* kUnsolvableMessage = "This circuit cannot be solved";
inline constexpr const char* kNoClosedLoopMessage =
    "No closed loop: connect the battery's + to its \u2212 through components";
inline constexpr const char* kTooWeakMessage =
    "Current too weak to see: less than 1 \u00b5A flows. Use less resistance.";

// A value with its unit, two decimals, or "over 1,000" of the unit past that.
std::string readableAmount(double value, const char* unit);

std::string ledBurntMessage(double volts, const LedType& type);
std::string ledOverCurrentMessage(double amps, double mostAmps);
std::string diodeBurntMessage(double amps, float maxCurrent);
std::string fanBlownMessage(double watts, float maxPower);
// "LED" or "Diode" facing against the current the battery would drive.
std::string backwardsMessage(const char* part);
// A battery asked for more current than any real battery of its kind gives.
std::string batteryOverloadMessage(double amps, double nominalVolts, double mostAmps);

struct SimulationHighlight {
    std::vector<ElementHandle> elements;
    std::vector<std::pair<engine::Vec3, engine::Vec3>> wires;
    bool empty() const { return elements.empty() && wires.empty(); }
};

// In rising gravity; the gravest decides what the start counts as.
enum class StartProblem {
    NONE,
    NO_CLOSED_LOOP,
    TOO_WEAK,
    BACKWARDS,
    OVERLOADED,
    OVERDRIVEN,
    UNSOLVABLE,
    SHORT_CIRCUIT,
};

class StartReport {
  public:
    // Each problem is one line; a line the report holds already is not repeated.
    void report(StartProblem problem, std::string message, SimulationHighlight highlight);

    StartProblem problem() const { return problem_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // Every line, one under the other.
    std::string message() const;
    const SimulationHighlight& highlight() const { return highlight_; }

  private:
    StartProblem problem_ = StartProblem::NONE;
    std::vector<std::string> lines_;
    SimulationHighlight highlight_;
};

}  // namespace game
