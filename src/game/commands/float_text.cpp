#include "game/commands/float_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

std::string formatFloat32(float value) {
    if (!std::isfinite(value)) return "null";
    // Fixed notation where a person reading a save would expect it; beyond that the digit
    // strings grow long and scientific notation is shorter and still exact.
    const float magnitude = std::fabs(value);
    const bool scientific = magnitude != 0.0f && (magnitude < 1e-5f || magnitude >= 1e16f);
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      scientific ? std::chars_format::scientific
                                                 : std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (!scientific && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace game
