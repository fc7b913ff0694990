#pragma once
// What a simulation start tells the player when something went wrong: one short notification,
// the gravest problem found, and the components and wires it concerns, highlighted for a moment.
#include <string>
#include <utility>
#include <vector>

#include "engine/vec.h"
#include "game/common/board_handles.h"
#include "game/common/led_type.h"

namespace game {

inline constexpr const char* kShortCircuitMessage = "Short Circuit Alert!";
inline constexpr const char* kUnsolvableMessage = "This circuit cannot be solved";
inline constexpr const char* kTooComplexMessage = "Circuit too complex to simulate";
inline constexpr const char* kTooSlowMessage = "The simulation took too long and was stopped";
inline constexpr const char* kNoClosedLoopMessage =
    "No closed loop: connect the battery's + to its \u2212 through components";

std::string ledBurntMessage(double volts, const LedType& type);
std::string diodeBurntMessage(double amps, float maxCurrent);
std::string fanBlownMessage(double watts, float maxPower);

struct SimulationHighlight {
    std::vector<ElementHandle> elements;
    std::vector<std::pair<engine::Vec3, engine::Vec3>> wires;
    bool empty() const { return elements.empty() && wires.empty(); }
};

// In rising gravity: a graver problem replaces a lighter one, an equal one never does.
enum class StartProblem {
    NONE,
    NO_CLOSED_LOOP,
    OVERDRIVEN,
    TOO_COMPLEX,
    UNSOLVABLE,
    SHORT_CIRCUIT,
    TOO_SLOW  // nothing was solved: the start ran out of time
};

class StartReport {
  public:
    void report(StartProblem problem, std::string message, SimulationHighlight highlight);

    StartProblem problem() const { return problem_; }
    const std::string& message() const { return message_; }
    const SimulationHighlight& highlight() const { return highlight_; }

  private:
    StartProblem problem_ = StartProblem::NONE;
    std::string message_;
    SimulationHighlight highlight_;
};

}  // namespace game
