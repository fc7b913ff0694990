#pragma once
// The interface's clickable areas of the frame, topmost last. The board only sees a gesture
// that starts on no area; a press on an area is a click when it is released on the same area.
// A screen that covers what lies under it (a dialog, the home screen) marks every area laid out
// before it as covered: still there, so nothing under a dialog reacts, but no longer visible.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/screen_transform.h"

namespace frontend {

struct UiArea {
    SDL_FRect rect{};
    std::string name;     // stable, so tests and tools can click by name
    std::string tooltip;  // shown while the mouse rests on the area
    std::function<void()> onClick;
    // Held controls (the move-screen button, the zoom slider) act on press (pressed true),
    // while the pointer moves (false), and on release, instead of on a click.
    std::function<void(PixelPoint, bool pressed)> onHold;
    std::function<void()> onRelease;
    std::string text;  // what the control shows, if it shows words
    bool enabled = true;
    bool covered = false;

    bool isControl() const { return onClick || onHold; }
};

// A control whose text is wider than the control.
struct UiOverflow {
    std::string control;
    std::string text;
};

// A label of the frame, as the player reads it.
struct UiText {
    std::string text;
    SDL_FRect rect{};
};

class UiHitMap {
  public:
    void clear() {
        areas_.clear();
        texts_.clear();
        overflows_.clear();
    }
    void add(UiArea area) { areas_.push_back(std::move(area)); }
    void coverAll() {
        for (UiArea& area : areas_) area.covered = true;
        texts_.clear();
    }
    const UiArea* at(PixelPoint p) const;
    const UiArea* find(const std::string& name) const;
    // A control of that name that the player can see and press now.
    const UiArea* pressable(const std::string& name) const;
    const std::vector<UiArea>& areas() const { return areas_; }

    void addText(UiText text) { texts_.push_back(std::move(text)); }
    const std::vector<UiText>& texts() const { return texts_; }
    // Only frames that are drawn measure their texts.
    void addOverflow(UiOverflow overflow) { overflows_.push_back(std::move(overflow)); }
    const std::vector<UiOverflow>& overflows() const { return overflows_; }

  private:
    std::vector<UiArea> areas_;
    std::vector<UiText> texts_;
    std::vector<UiOverflow> overflows_;
};

}  // namespace frontend
