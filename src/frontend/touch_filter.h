#pragma once
// Which SDL events a touch-mode game acts on, and how many fingers are down.
//
// Two faults of plain event handling are mended here: SDL also reports every touch as a mouse
// event (which == SDL_TOUCH_MOUSEID), so without a filter one tap is two gestures; and the
// release of the last finger arrives after SDL has already forgotten that finger, so a
// "no finger down, ignore" rule that reads the live count would swallow it. The count here
// includes the finger being lifted.
#include <SDL.h>

#include <set>
#include <utility>

namespace frontend {

enum class InputMode { Mouse, Touch };

// False for mouse events that SDL made up from touches, in touch mode.
bool acceptsEvent(InputMode mode, const SDL_Event& event);

class FingerTracker {
public:
    // Call for every event before acting on it; answers the fingers that count for it: on a
    // finger-up, the fingers that were down including the one now lifted.
    int onEvent(const SDL_Event& event);
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    std::set<std::pair<SDL_TouchID, SDL_FingerID>> fingers_;
};

}  // namespace frontend
