/*
 * Passes the value to the engine's conversion and returns its text.
 */
#include "game/behaviours/number_text.h"

#include "engine/number_chars.h"

namespace game {

std::string shortestText(float value) {
    return engine::shortestChars(value);
}

}  // namespace game
