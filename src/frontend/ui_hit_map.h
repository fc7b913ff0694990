#pragma once
// The interface's clickable areas of the frame, topmost last. The board only sees a gesture
// that starts on no area; a press on an area is a click when it is released on the same area.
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
};

class UiHitMap {
  public:
    void clear() { areas_.clear(); }
    void add(UiArea area) { areas_.push_back(std::move(area)); }
    const UiArea* at(PixelPoint p) const;
    const UiArea* find(const std::string& name) const;

  private:
    std::vector<UiArea> areas_;
};

}  // namespace frontend
