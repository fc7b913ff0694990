#pragma once
#include <cstdint>

namespace game {

// How long a notification stays on screen, in seconds.
enum class NotifyTime : std::int32_t { SHORT = 2, MEDIUM = 5, LONG = 10 };

inline float toSeconds(NotifyTime time) {
    return static_cast<float>(time);
}

}  // namespace game
