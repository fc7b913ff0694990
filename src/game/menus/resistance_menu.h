#pragma once
// The resistance menu: 24 E24 value buttons times a decade factor chosen with seven toggles,
// the chosen value as text and as three colour bands, and a confirm that hands the value out.
#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "engine/routine.h"
#include "engine/routines.h"
#include "engine/vec.h"
#include "game/dialogs/ui_controls.h"
#include "game/editor/resistance_dialog.h"
#include "game/input/fading_panel.h"
#include "game/input/toggle.h"
#include "game/menus/resistor_value_button.h"

namespace engine {
class Scene;
}

namespace game {

// The standard resistor colour code, black to white, indexed by digit.
std::array<engine::Color, 10> standardColorCodes();

class ResistanceMenu : public ResistanceDialog {
  public:
    static constexpr std::array<float, 24> decadeValues = {
        1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.7f, 3.0f,
        3.3f, 3.6f, 3.9f, 4.3f, 4.7f, 5.1f, 5.6f, 6.2f, 6.8f, 7.5f, 8.2f, 9.1f};
    static constexpr double kFactorWatchSeconds = 0.25;

    // Makes the seven factor toggles, "x1" on, the value buttons and the factor watcher.
    explicit ResistanceMenu(engine::Scene& scene);
    ResistanceMenu(const ResistanceMenu&) = delete;
    ResistanceMenu& operator=(const ResistanceMenu&) = delete;
    ~ResistanceMenu() override;

    // Opens on the part's own value, its factor and button chosen.
    void show(ElementHandle element, float presentResistance) override;
    void hide();
    void onConfirmOk();
    void setResistorValue(float value);
    void setResistorValue(DecimalValue decimal, float value);
    void updateValues(float factor);
    void onValueSelect(ResistorValueButton& button);

    double fadeTime = 0.25;
    FadingPanel canvasGroup;
    ToggleGroup toggleGroup;
    std::deque<Toggle> toggleButtons;  // the factor toggles, named after their factors
    std::vector<std::pair<std::string, float>> factorMap;
    std::deque<ResistorValueButton> resistorValueButtons;
    std::string resistorValueText;
    Button cancelButton;
    Button confirmButton;
    std::array<engine::Color, 10> colorCodes = standardColorCodes();
    engine::Color band1{0, 0, 0, 1}, band2{0, 0, 0, 1}, band3{0, 0, 0, 1};
    std::string prevToggleName;
    ResistorValueButton* prevSelRButton = nullptr;
    ElementHandle currentElement;
    float selectedResistance = -1;

  private:
    void showOwnValue(float value);
    const float* factorOf(const std::string& toggleName) const;
    DecimalValue pickedDecimal(float value) const;
    engine::Routine watchFactor();

    engine::Scene& scene_;
    engine::RoutineId watcher_;
    float factor_ = 1;  // the factor the buttons show
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
