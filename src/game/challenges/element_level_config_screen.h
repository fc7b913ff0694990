#pragma once
// The level editor's criterion dialog for one component: its level id, a voltage window, a
// current window, or an LED that must be lit. Every field edit goes straight into a working
// copy; confirming hands the copy to the component and applies its id to the board model, which
// records it in the history, so the id survives saving and rebuilding.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/board/board_model.h"
#include "game/common/element_level_data.h"
#include "game/common/text_limits.h"
#include "game/cores/core_element.h"
#include "game/dialogs/dialog.h"
#include "game/input/toggle.h"

namespace game {

class NotificationController;

class ElementLevelConfigScreen final : public Dialog {
  public:
    enum class NumberField : std::uint8_t { MaxVoltage, MinVoltage, MaxCurrent, MinCurrent };

    ElementLevelConfigScreen(engine::Scene& scene, DialogStack& stack, BoardModel& model,
                             NotificationController& notifications);

    void show(ElementHandle element);
    // What the player typed; a text that is not a number keeps the value the field held.
    void editNumber(NumberField field, const std::string& text);
    void editElementId(const std::string& text);
    // Takes what was typed into the fields since the last look, as editNumber would.
    void applyTypedText();
    TextInput& numberInput(NumberField field);
    // The confirm button: the criterion goes to the component.
    void save();

    // What a part read in the last run of the author's board, if it was in one. A part with no
    // criterion yet is offered windows around it, which the author switches on or changes.
    std::function<std::optional<VoltageAndCurrent>(ElementHandle)> lastReading;
    // An id for a part that has none yet; empty leaves it without. A level of My Levels finds
    // its parts' goals by their ids when it is opened again.
    std::function<std::string(ElementHandle)> proposeId;
    // The reading offered for the part shown; none when there was no run.
    std::optional<VoltageAndCurrent> offeredReading;

    ElementLevelData elementLevelData;  // the working copy
    ElementHandle currentElementLevelConfigs;
    TextInput elementId{kMaxLevelIdBytes};
    TextInput maxVoltage{kMaxNumberTextBytes, TextChars::Number},
        minVoltage{kMaxNumberTextBytes, TextChars::Number},
        maxCurrent{kMaxNumberTextBytes, TextChars::Number},
        minCurrent{kMaxNumberTextBytes, TextChars::Number};
    Toggle useVoltageCutoff{"useVoltageCutoff", ""};
    Toggle useCurrentCutOff{"useCurrentCutOff", ""};
    Toggle checkForOnState{"checkForOnState", ""};
    Button saveButton;

  private:
    float& value(NumberField field);
    void offerWindowsAround(VoltageAndCurrent reading);
    // The text each number field held when its value was last taken.
    std::array<std::string, 4> applied_;

    BoardModel& model_;
    Board& board_;
    NotificationController& notifications_;
    std::vector<engine::Subscription> ownSubscriptions_;
};

}  // namespace game
