#include "game/common/float_text.h"

#include <cmath>

#include "engine/number_chars.h"

namespace game {
namespace {

template <class T>
std::string shortest(T value, T smallest, T largest) {
    // Fixed notation where a person reading a file would expect it; beyond that the digit
    // strings grow long and scientific notation is shorter and still exact.
    const T magnitude = std::fabs(value);
    const bool scientific = magnitude != T{0} && (magnitude < smallest || magnitude >= largest);
    std::string text =
        scientific ? engine::shortestScientificChars(value) : engine::shortestFixedChars(value);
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
    const std::string text = engine::shortestChars(value);
    double parsed = 0;
    static_cast<void>(engine::parseChars(text.data(), text.data() + text.size(), parsed));
    return parsed;
}

}  // namespace game
