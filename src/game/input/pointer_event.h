#pragma once
// One pointer event as the platform layer reports it: the front end only translates its own
// events into these, and the input router decides what they mean.
#include <cstdint>

#include "engine/vec.h"

namespace game {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// Mouse buttons have negative ids so that finger ids (0 and up) never collide with them.
inline constexpr int kLeftMouseButton = -1;
inline constexpr int kRightMouseButton = -2;
inline constexpr int kMiddleMouseButton = -3;

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    engine::Vec3 screenPosition{};  // pixels, origin at the bottom-left corner, y up
    // The mouse button pressed or released, or the finger's id. A mouse move may carry any
    // mouse button's id: it moves every button held.
    int pointerId = kLeftMouseButton;
    bool altHeld = false;  // left or right Alt
    // A mouse event the platform made up from a touch; in touch mode the finger itself counts.
    bool synthesizedFromTouch = false;

    bool isFinger() const { return pointerId >= 0; }
};

}  // namespace game
