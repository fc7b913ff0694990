#pragma once
// The component picker: a panel of component buttons that fades in when the add tool is
// chosen and closes when a component is picked or the player taps beside the buttons.
#include <deque>
#include <vector>

#include "engine/callback.h"
#include "game/common/element_type.h"
#include "game/input/background_touch_listner.h"
#include "game/input/fading_panel.h"

namespace engine {
class Tweens;
}

namespace game {

class ElementsScreen {
  public:
    explicit ElementsScreen(engine::Tweens& tweens) : canvasGroup(tweens) {}

    double fadeTime = 0.25;
    bool objectActive = true;  // the picker as a whole; its panel shows only while picking
    FadingPanel canvasGroup;
    ElementType selectedElementType = ElementType::BATTERY_AA;
    BackgroundTouchListner backgroundImage;
    bool isVisible = false;  // written only here

    void start();
    void show();
    void hide();
    void setElementTypeAndClose(ElementType elementType);

  private:
    std::vector<engine::Subscription> subscriptions_;
};

// One button of the picker.
struct ComponentSelectButton {
    ElementType elementType{};
    ElementsScreen* elementsScreen = nullptr;

    void click() const {
        if (elementsScreen) elementsScreen->setElementTypeAndClose(elementType);
    }
};

// A button for every component kind, in the order of the enumeration.
std::deque<ComponentSelectButton> componentSelectButtons(ElementsScreen& screen);

}  // namespace game
