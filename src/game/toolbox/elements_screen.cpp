/*
 * Fades the picker in and out and records the chosen type before the fade-out starts.
 */
#include "game/toolbox/elements_screen.h"

#include "engine/app_log.h"

namespace game {

void ElementsScreen::start() {
    canvasGroup.set(false, 0);
    // The callback captures this, so the screen must not move while subscribed.
    subscriptions_.push_back(backgroundImage.onPointerUpAction.subscribe([this] { hide(); }));
}

void ElementsScreen::show() {
    canvasGroup.show(fadeTime);
    isVisible = true;
}

void ElementsScreen::hide() {
    // isVisible changes in the panel's callback, so it can still be true after hide() returns.
    canvasGroup.hide(fadeTime, [this] { isVisible = false; });
}

void ElementsScreen::setElementTypeAndClose(ElementType elementType) {
    APP_LOG("input type:" << elementTypeName(elementType));
    selectedElementType = elementType;
    APP_LOG("input type saved to selEleType:" << elementTypeName(selectedElementType));
    hide();
}

std::deque<ComponentSelectButton> componentSelectButtons(ElementsScreen& screen) {
    std::deque<ComponentSelectButton> buttons;
    // Each button points at the screen, which must outlive it.
    for (const ElementType type : kAllElementTypes) buttons.push_back({type, &screen});
    return buttons;
}

}  // namespace game
