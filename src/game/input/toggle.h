#pragma once
// Headless toggles and toggle groups: the front end draws them and turns taps into click().
// A group keeps at most one of its shown toggles on; hidden toggles take no part in it.
#include <string>
#include <vector>

#include "engine/callback.h"

namespace game {

class ToggleGroup;

class Toggle {
  public:
    Toggle() = default;
    Toggle(std::string toggleName, std::string toggleTag)
        : name(std::move(toggleName)), tag(std::move(toggleTag)) {}
    Toggle(const Toggle&) = delete;
    Toggle& operator=(const Toggle&) = delete;
    ~Toggle();

    std::string name;
    std::string tag;
    bool interactable = true;
    // Raised with the new value whenever the value changes, by a tap or by code.
    engine::Callback<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value);
    // The player's tap: flips the value of a shown, interactable toggle.
    void click();

    bool isActive() const { return active_; }
    void setActive(bool active);

    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

  private:
    bool isOn_ = false;
    bool active_ = true;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup {
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;
    ~ToggleGroup();

    // Whether the player may switch the last toggle that is on off.
    bool allowSwitchOff = false;

    // The first shown toggle that is on, in the order the toggles joined; null when none.
    Toggle* firstActiveToggle() const;
    bool anyTogglesOn() const { return firstActiveToggle() != nullptr; }

  private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    void notifyToggleOn(Toggle& toggle);
    void ensureValidState(Toggle& shown);

    std::vector<Toggle*> toggles_;
};

}  // namespace game
