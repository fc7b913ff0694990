#include "game/common/float_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace game {
namespace {

template <class T>
std::string shortest(T value, T smallest, T largest) {
    // Fixed notation where a person reading a file would expect it; beyond that the digit
    // strings grow long and scientific notation is shorter and still exact.
    const T magnitude = std::fabs(value);
    const bool scientific = magnitude != T{0} && (magnitude < smallest || magnitude >= largest);
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      scientific ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (!scientific && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string formatShortest(float value) {
    return shortest(value, 1e-5f, 1e16f);
}
std::string formatShortest(double value) {
    return shortest(value, 1e-5, 1e16);
}

double asWritten(float value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double parsed = 0;
    std::from_chars(text.data(), end, parsed);
    return parsed;
}

}  // namespace game
