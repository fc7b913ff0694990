#pragma once
// Where the player left the window: its size and place as a plain window, followed through
// every resize and move, and whether it was maximized over them. A maximized window has no
// plain size of its own to read back, so the last one seen is what it comes back to.
#include <SDL.h>

#include <optional>

#include "game/settings/settings.h"

namespace frontend {

class WindowPlaceTracker {
  public:
    explicit WindowPlaceTracker(SDL_Window* window);
    void handle(const SDL_WindowEvent& event);
    // Opens the window at its plain size and place, maximized over them if it was.
    void restore(const game::WindowPlace& place);
    // What to open at next time; none while full screen or minimized, where what was kept
    // before still holds.
    std::optional<game::WindowPlace> place() const;

  private:
    game::WindowPlace now() const;
    bool plain() const;

    SDL_Window* window_;
    std::optional<game::WindowPlace> plain_;
    // The plain place before the last change: a maximize can arrive after the resize it made.
    std::optional<game::WindowPlace> beforeLast_;
    bool maximized_ = false;
};

}  // namespace frontend
