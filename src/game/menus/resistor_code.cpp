#include "game/menus/resistor_code.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kMaxBandFractionDigits = 9;

std::string stripFraction(std::string text) {
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string nonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::optional<int> digitAt(const std::string& text, std::size_t index) {
    if (index >= text.size() || text[index] < '0' || text[index] > '9') return std::nullopt;
    return text[index] - '0';
}

}  // namespace

std::string formatSignificant(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    // The exponent form rounds to the digits we keep, carries included (9.9999996 -> 1.000000e+01);
    // the digits are then laid out positionally.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1,
                  static_cast<double>(value));
    const std::string text = scientific;
    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    std::string digits = text.substr(first, 1) + text.substr(first + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);

    std::string out = negative ? "-" : "";
    if (exponent >= kSignificantDigits - 1) {
        out += digits +
               std::string(static_cast<std::size_t>(exponent - (kSignificantDigits - 1)), '0');
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent + 1);
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return stripFraction(out);
}

std::string resistanceValueText(float value) {
    const float mega = value / 1000000.0f;
    if (mega >= 1) return formatSignificant(mega) + "M";
    const float kilo = value / 1000.0f;
    if (kilo >= 1) return formatSignificant(kilo) + "k";
    return formatSignificant(value);
}

std::string resistorBandDigits(float value) {
    std::string text = formatSignificant(value);
    const auto point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= kMaxBandFractionDigits)
        return text;
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", kMaxBandFractionDigits,
                  std::strtod(text.c_str(), nullptr));
    return stripFraction(fixed);
}

std::array<std::optional<int>, 3> resistorBandIndices(float value) {
    std::array<std::optional<int>, 3> bands{};
    if (!std::isfinite(value) || value < 0) return bands;
    const std::string digits = resistorBandDigits(value);
    bands[0] = digitAt(digits, 0);
    if (digits.size() >= 2 && value >= 10) bands[1] = digitAt(digits, 1);
    const int multiplier = std::max(0, static_cast<int>(digits.size()) - 2);
    if (multiplier <= 9) bands[2] = multiplier;
    return bands;
}

}  // namespace game
