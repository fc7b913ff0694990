/*
 * Formats a float with std::to_chars, ignoring the locale; 32 bytes hold any shortest form.
 */
#include "game/behaviours/number_text.h"

#include <charconv>

namespace game {

std::string shortestText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace game
