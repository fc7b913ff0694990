#include "game/input/toggle.h"

#include <algorithm>

namespace game {

Toggle::~Toggle() {
    setGroup(nullptr);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->remove(*this);
    group_ = group;
    if (group_) {
        group_->add(*this);
        if (isOn_ && active_) group_->notifyToggleOn(*this);
    }
}

void Toggle::setIsOn(bool value) {
    if (isOn_ == value) return;
    const bool previous = isOn_;
    isOn_ = value;
    if (group_ && active_ && (isOn_ || (!group_->anyTogglesOn() && !group_->allowSwitchOff))) {
        isOn_ = true;
        group_->notifyToggleOn(*this);
    }
    // Subscribers may have changed the value again meanwhile; report only a real change.
    if (isOn_ != previous) onValueChanged.raise(isOn_);
}

void Toggle::click() {
    if (active_ && interactable) setIsOn(!isOn_);
}

void Toggle::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active_ && group_) group_->ensureValidState(*this);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : std::vector<Toggle*>(toggles_)) toggle->setGroup(nullptr);
}

Toggle* ToggleGroup::firstActiveToggle() const {
    for (Toggle* toggle : toggles_) {
        if (toggle->isActive() && toggle->isOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::notifyToggleOn(Toggle& toggle) {
    // A copy: switching a toggle off may run code that changes the group.
    for (Toggle* other : std::vector<Toggle*>(toggles_)) {
        if (other != &toggle && other->isActive()) other->setIsOn(false);
    }
}

void ToggleGroup::ensureValidState(Toggle& shown) {
    // A toggle shown again while it is on gives way to the choice made while it was hidden.
    if (shown.isOn()) {
        for (Toggle* other : toggles_) {
            if (other != &shown && other->isActive() && other->isOn()) {
                shown.setIsOn(false);
                return;
            }
        }
        return;
    }
    if (allowSwitchOff || anyTogglesOn()) return;
    shown.setIsOn(true);
}

}  // namespace game
