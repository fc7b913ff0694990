/*
 * Lets the player choose a resistance as a base value times a decade factor, and shows it as text
 * and colour bands. Opening the menu, clicking a value button and changing the factor all end in
 * setResistorValue, which stores selectedResistance; confirming raises that number. A coroutine
 * finds factor changes by comparing the active toggle with prevToggleName, so code that switches a
 * toggle itself must update that name too.
 */
#include "game/menus/resistance_menu.h"

#include <cmath>

#include "engine/app_log.h"
#include "engine/scene.h"
#include "game/menus/resistor_code.h"

namespace game {

std::array<engine::Color, 10> standardColorCodes() {
    return {{{0, 0, 0, 1},
             {0.55f, 0.27f, 0.07f, 1},
             {1, 0, 0, 1},
             {1, 0.55f, 0, 1},
             {1, 1, 0, 1},
             {0, 0.8f, 0, 1},
             {0, 0, 1, 1},
             {0.56f, 0, 1, 1},
             {0.5f, 0.5f, 0.5f, 1},
             {1, 1, 1, 1}}};
}

namespace {
// Each name must also be a key in factorMap: the watcher looks factors up by toggle name and skips
// a toggle it cannot find.
constexpr std::array<const char*, 7> kFactorNames = {"x1",   "x10",   "x100", "x1k",
                                                     "x10k", "x100k", "x1M"};
}  // namespace

ResistanceMenu::ResistanceMenu(engine::Scene& scene) : canvasGroup(scene.tweens()), scene_(scene) {
    for (const char* name : kFactorNames) toggleButtons.emplace_back(name, "");
    toggleButtons.front().setIsOn(true);
    for (Toggle& toggle : toggleButtons) toggle.setGroup(&toggleGroup);

    factorMap = {{"x1", 1.0f},       {"x10", 10.0f},       {"x100", 100.0f},   {"x1k", 1000.0f},
                 {"x10k", 10000.0f}, {"x100k", 100000.0f}, {"x1M", 1000000.0f}};
    canvasGroup.set(true, 0);

    // Recording the starting toggle keeps the watcher from taking it for a change on its first
    // wake.
    const Toggle* first = toggleGroup.firstActiveToggle();
    prevToggleName = first ? first->name : "";
    APP_LOG("==createValues==");
    const float* startFactor = factorOf(prevToggleName);
    factor_ = startFactor ? *startFactor : 1.0f;
    const float factor = factor_;
    // Growing a deque at its end leaves its elements in place, so prevSelRButton can point at a
    // button.
    for (const float decadeValue : decadeValues) {
        ResistorValueButton& button = resistorValueButtons.emplace_back();
        button.setValue(decadeValue, factor);
        subscriptions_.push_back(button.onClickAction.subscribe(
            [this](ResistorValueButton& clicked) { onValueSelect(clicked); }));
    }

    watcher_ = scene_.routines().start(watchFactor());
    subscriptions_.push_back(cancelButton.onClick.subscribe([this] { hide(); }));
    subscriptions_.push_back(confirmButton.onClick.subscribe([this] { onConfirmOk(); }));
    canvasGroup.set(false, 1);
}

// The watcher's coroutine works on this object's members, so it must not run on after the menu is
// gone.
ResistanceMenu::~ResistanceMenu() {
    scene_.routines().stop(watcher_);
}

// Returns a pointer into factorMap, or null for an unknown name.
const float* ResistanceMenu::factorOf(const std::string& toggleName) const {
    for (const auto& [name, factor] : factorMap) {
        if (name == toggleName) return &factor;
    }
    return nullptr;
}

// Polls four times a second, so a new factor reaches the buttons at the next wake. While the panel
// is inactive nothing is compared.
engine::Routine ResistanceMenu::watchFactor() {
    while (true) {
        co_await engine::waitSeconds(kFactorWatchSeconds);
        if (!canvasGroup.active) continue;
        const Toggle* on = toggleGroup.firstActiveToggle();
        if (!on || on->name == prevToggleName) continue;
        const float* factor = factorOf(on->name);
        if (!factor) {
            APP_LOG("no factor for toggle " << on->name);
            continue;
        }
        APP_LOG("getting values");
        updateValues(*factor);
        prevToggleName = on->name;
    }
}

void ResistanceMenu::show(ElementHandle element, float presentResistance) {
    canvasGroup.show(fadeTime);
    currentElement = element;
    showOwnValue(presentResistance);
    setResistorValue(presentResistance);
}

// The menu opens on the part's own value: its factor chosen and its button lit, or none lit
// when no button gives that value.
void ResistanceMenu::showOwnValue(float value) {
    // The old highlight goes first, so a value that matches no button leaves none lit; the factor
    // then stays as it was.
    if (prevSelRButton) prevSelRButton->setSelected(false);
    prevSelRButton = nullptr;
    for (const auto& [name, factor] : factorMap) {
        for (std::size_t i = 0; i < decadeValues.size(); ++i) {
            // The match is exact float equality on the product. Base values run from 1.0 to 9.1,
            // so 10 is found as x10 with 1.0, not under x1.
            if (factor * decadeValues[i] != value || i >= resistorValueButtons.size()) continue;
            for (Toggle& toggle : toggleButtons) {
                if (toggle.name == name) toggle.setIsOn(true);
            }
            prevToggleName = name;  // the factor watcher must not pick the first value
            factor_ = factor;
            for (ResistorValueButton& button : resistorValueButtons) button.setValue(factor);
            resistorValueButtons[i].setSelected(true);
            prevSelRButton = &resistorValueButtons[i];
            return;
        }
    }
}

void ResistanceMenu::hide() {
    canvasGroup.hide(fadeTime);
}

void ResistanceMenu::onConfirmOk() {
    onConfirmAction.raise(selectedResistance);
    hide();
}

// A new factor also picks the first button, so switching to x100 selects 100 whatever was lit
// before.
void ResistanceMenu::updateValues(float factor) {
    factor_ = factor;
    for (ResistorValueButton& button : resistorValueButtons) button.setValue(factor);
    if (!resistorValueButtons.empty()) onValueSelect(resistorValueButtons.front());
}

void ResistanceMenu::onValueSelect(ResistorValueButton& button) {
    if (prevSelRButton) prevSelRButton->setSelected(false);
    button.setSelected(true);
    prevSelRButton = &button;
    // Passes the button's decimal along with its float, so the text and bands do not depend on
    // float rounding.
    setResistorValue(button.decimal, button.getValue());
}

// A value one of the buttons gives reads as that button's decimal, whatever the factor shown now.
DecimalValue ResistanceMenu::pickedDecimal(float value) const {
    // For 4700 the match is x1k with 4.7, and the two decimals are multiplied instead of the
    // floats. Other values fall back to the float's own decimal.
    for (const auto& [name, factor] : factorMap) {
        for (const float decadeValue : decadeValues) {
            if (factor * decadeValue == value) return decimalOf(factor) * decimalOf(decadeValue);
        }
    }
    return decimalOf(value);
}

void ResistanceMenu::setResistorValue(float value) {
    // A value that is no number has no decimal: the label names it, the bands stay black.
    if (!std::isfinite(value)) {
        resistorValueText = resistanceValueText(value) + "Ω";
        band1 = band2 = band3 = engine::Color{0, 0, 0, 1};
        selectedResistance = value;
        return;
    }
    setResistorValue(pickedDecimal(value), value);
}

void ResistanceMenu::setResistorValue(DecimalValue decimal, float value) {
    resistorValueText = resistanceValueText(decimal) + "Ω";
    const engine::Color black{0, 0, 0, 1};
    // Bands are reset first because paint leaves a band untouched when it has no index.
    band1 = band2 = band3 = black;
    const std::string digits = resistorBandDigits(value);
    if (digits.size() >= 2) {
        APP_LOG("rawStrVal:" << digits);
        APP_LOG("rawStrVal[1]:" << digits[1]);
    }
    APP_LOG("length:" << formatSignificant(factor_).size());
    // 4700 gives 4, 7 and 2 (two further characters), painted yellow, violet and red from
    // colorCodes.
    const auto bands = resistorBandIndices(decimal);
    auto paint = [&](engine::Color& band, const std::optional<int>& index) {
        if (index) band = colorCodes[static_cast<std::size_t>(*index)];
    };
    paint(band1, bands[0]);
    paint(band2, bands[1]);
    paint(band3, bands[2]);
    selectedResistance = value;
}

}  // namespace game
