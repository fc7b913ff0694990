/*
 * Loads a component's stored criterion into a form and writes it back once the typed text has
 * passed the checks. show() fills the working copy elementLevelData, then sets texts and toggles
 * from it. Toggles write to the copy through their subscriptions, while typed text reaches it
 * through editNumber(), editElementId() or applyTypedText(), which compares the number fields with
 * applied_ to find what changed. save() first takes over text not yet applied, then checks it, and
 * touches the component last.
 */
#include "game/challenges/element_level_config_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/challenges/number_input.h"
#include "game/common/float_text.h"
#include "game/notifications/notification_controller.h"

namespace game {
namespace {

constexpr NotifyTime kRefusalTime = NotifyTime::MEDIUM;
// The window offered around a reading: this share of it either side, so the author's own
// circuit passes and one a little off does not.
constexpr double kOfferedShare = 0.1;
using Field = ElementLevelConfigScreen::NumberField;
// The loops that fill, compare and check the fields run over this list. A new NumberField needs an
// entry here, a case in the three switches below and a place in applied_, which is indexed by the
// enum's value.
constexpr Field kNumberFields[] = {Field::MaxVoltage, Field::MinVoltage, Field::MaxCurrent,
                                   Field::MinCurrent};

// MinCurrent leaves the switch for the final return, so the function has a result on every path.
// numberInput() and value() are built the same way.
const char* fieldName(Field field) {
    switch (field) {
        case Field::MaxVoltage:
            return "The highest voltage";
        case Field::MinVoltage:
            return "The lowest voltage";
        case Field::MaxCurrent:
            return "The highest current";
        case Field::MinCurrent:
            break;
    }
    return "The lowest current";
}

// Three significant digits: a bound a player can read in the goal and an author can type.
float roundedBound(double value) {
    // The text form does the rounding: 3.586 becomes 3.59, and 1234 prints as 1.23e+03 and reads
    // back as 1230.
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return std::strtof(text, nullptr);
}

}  // namespace

ElementLevelConfigScreen::ElementLevelConfigScreen(engine::Scene& scene, DialogStack& stack,
                                                   BoardModel& model,
                                                   NotificationController& notifications)
    : Dialog(scene, stack, DialogId::Criterion),
      model_(model),
      board_(model.board()),
      notifications_(notifications) {
    ownSubscriptions_.push_back(useVoltageCutoff.onValueChanged.subscribe(
        [this](bool on) { elementLevelData.useVoltageCutoff = on; }));
    ownSubscriptions_.push_back(useCurrentCutOff.onValueChanged.subscribe(
        [this](bool on) { elementLevelData.useCurrentCutOff = on; }));
    ownSubscriptions_.push_back(checkForOnState.onValueChanged.subscribe(
        [this](bool on) { elementLevelData.checkForOnState = on; }));
    ownSubscriptions_.push_back(saveButton.onClick.subscribe([this] { save(); }));
}

TextInput& ElementLevelConfigScreen::numberInput(NumberField field) {
    switch (field) {
        case NumberField::MaxVoltage:
            return maxVoltage;
        case NumberField::MinVoltage:
            return minVoltage;
        case NumberField::MaxCurrent:
            return maxCurrent;
        case NumberField::MinCurrent:
            break;
    }
    return minCurrent;
}

float& ElementLevelConfigScreen::value(NumberField field) {
    switch (field) {
        case NumberField::MaxVoltage:
            return elementLevelData.maxVoltage;
        case NumberField::MinVoltage:
            return elementLevelData.minVoltage;
        case NumberField::MaxCurrent:
            return elementLevelData.maxCurrent;
        case NumberField::MinCurrent:
            break;
    }
    return elementLevelData.minCurrent;
}

// The text counts as applied even when it does not parse, so applyTypedText() does not take it up
// again. The copy then still holds the last good number, which is why save() checks the text and
// not the value.
void ElementLevelConfigScreen::editNumber(NumberField field, const std::string& text) {
    numberInput(field).text = text;
    applied_[static_cast<std::size_t>(field)] = text;
    if (const auto parsed = parseNumberInput<float>(text)) value(field) = *parsed;
}

void ElementLevelConfigScreen::editElementId(const std::string& text) {
    elementId.text = text;
    elementLevelData.elementId = text;
}

// A field's text can change without a call to editNumber(), so the difference from applied_ marks
// what is still to be taken. The id needs no such record, because the working copy holds its text
// unchanged.
void ElementLevelConfigScreen::applyTypedText() {
    for (NumberField field : kNumberFields) {
        const std::string& typed = numberInput(field).text;
        if (typed != applied_[static_cast<std::size_t>(field)]) editNumber(field, typed);
    }
    if (elementId.text != elementLevelData.elementId) editElementId(elementId.text);
}

void ElementLevelConfigScreen::show(ElementHandle element) {
    currentElementLevelConfigs = element;
    if (const Element* shown = board_.element(element)) {
        elementLevelData.update(shown->levelConfigs.levelData);
    }
    // A proposed id lives in the working copy alone until save(), so closing the dialog without
    // saving leaves the component without it.
    if (elementLevelData.elementId.empty() && proposeId)
        elementLevelData.elementId = proposeId(element);
    elementId.text = elementLevelData.elementId;
    for (NumberField field : kNumberFields) {
        numberInput(field).text = formatShortest(value(field));
        // Text and applied text start out equal, so a field nobody touches is not taken for an
        // edit.
        applied_[static_cast<std::size_t>(field)] = numberInput(field).text;
    }
    offeredReading = lastReading ? lastReading(element) : std::nullopt;
    const bool judged = elementLevelData.useVoltageCutoff || elementLevelData.useCurrentCutOff ||
                        elementLevelData.checkForOnState;
    // Bounds are replaced only while all three checks are off; a part that already has a criterion
    // keeps its stored numbers. The checks themselves stay off until the author turns them on.
    if (offeredReading && !judged) offerWindowsAround(*offeredReading);
    useVoltageCutoff.setIsOn(elementLevelData.useVoltageCutoff);
    useCurrentCutOff.setIsOn(elementLevelData.useCurrentCutOff);
    checkForOnState.setIsOn(elementLevelData.checkForOnState);
    open();
}

// Writes bounds a tenth below and above the reading into the copy, the fields and applied_. A
// reading of 5 V gives 4.5 and 5.5.
void ElementLevelConfigScreen::offerWindowsAround(VoltageAndCurrent reading) {
    const auto window = [](double at, NumberField low, NumberField high) {
        const double a = at * (1 - kOfferedShare), b = at * (1 + kOfferedShare);
        // With a negative reading the larger share lies lower: -2 gives -1.8 and -2.2, and min and
        // max put -2.2 in the low field.
        return std::array<std::pair<NumberField, float>, 2>{
            {{low, roundedBound(std::min(a, b))}, {high, roundedBound(std::max(a, b))}}};
    };
    for (const auto& bounds :
         {window(reading.voltage, NumberField::MinVoltage, NumberField::MaxVoltage),
          window(reading.current, NumberField::MinCurrent, NumberField::MaxCurrent)}) {
        for (const auto& [field, bound] : bounds) {
            value(field) = bound;
            numberInput(field).text = formatShortest(bound);
            applied_[static_cast<std::size_t>(field)] = numberInput(field).text;
        }
    }
}

// All checks come before the first write to the component, and a refused text returns with the
// dialog still open. The four bounds are checked even when their cutoff is switched off.
void ElementLevelConfigScreen::save() {
    applyTypedText();
    // Every game refuses a level with a bound that is not a finite number: say so here, where
    // the author can still mend it.
    for (NumberField field : kNumberFields) {
        if (!parseNumberInput<float>(numberInput(field).text)) {
            notifications_.displayWarningMessage(
                std::string(fieldName(field)) + " must be a number, such as 2.5", kRefusalTime);
            return;
        }
    }
    // The id travels inside the circuit command string, where these two mark its structure.
    if (elementLevelData.elementId.find_first_of("|#") != std::string::npos) {
        notifications_.displayWarningMessage("A level id cannot contain | or #", kRefusalTime);
        return;
    }
    if (elementLevelData.elementId.size() > kMaxLevelIdBytes) {
        notifications_.displayWarningMessage(
            "A level id cannot be longer than " + std::to_string(kMaxLevelIdBytes) + " characters",
            kRefusalTime);
        return;
    }
    Element* element = board_.element(currentElementLevelConfigs);
    // The component may have gone since show(); there is then nothing to write to, and the dialog
    // just closes.
    if (!element || !board_.live(currentElementLevelConfigs)) {
        hide();
        return;
    }
    element->levelConfigs.updateData(elementLevelData);
    if (!elementLevelData.elementId.empty()) {
        // The whole criterion went to the component above; this command carries the id alone and
        // names the part by its position, not by its handle.
        model_.apply(UpdateLevelId{element->position(), elementLevelData.elementId});
    }
    hide();
}

}  // namespace game
