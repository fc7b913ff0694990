/*
 * Converts floats to a decimal of digits and exponent, and writes that decimal as labels and band
 * indices. decimalOf does the rounding to seven digits; the text functions then work on integers
 * and strings, so no binary error creeps back in. The float overloads deal with NaN and infinities
 * before they call decimalOf, which needs a finite value.
 */
#include "game/menus/resistor_code.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kMaxBandFractionDigits = 9;

std::string nonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Zero counts as one digit, and negative numbers work too because integer division truncates
// towards zero.
int digitCount(std::int64_t digits) {
    int count = 1;
    for (digits /= 10; digits != 0; digits /= 10) ++count;
    return count;
}

// The power of ten of the leading digit: 910 is 2, 0.5 is -1.
int magnitude(DecimalValue value) {
    return digitCount(value.digits) - 1 + value.exponent;
}

// Laid out positionally, without exponent or trailing zeros: {91, 1} is "910", {47, -1} "4.7".
std::string positionalText(DecimalValue value) {
    if (value.digits == 0) return "0";
    std::string digits = std::to_string(value.digits < 0 ? -value.digits : value.digits);
    int exponent = value.exponent;
    // Only zeros after the point are dropped: {4700000, -6} becomes "47" with exponent -1, then
    // "4.7". Zero has already returned, so a nonzero digit stops the loop before the string runs
    // empty.
    while (exponent < 0 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    std::string out = value.digits < 0 ? "-" : "";
    if (exponent >= 0) {
        out.append(digits).append(static_cast<std::size_t>(exponent), '0');
    } else if (static_cast<std::size_t>(-exponent) < digits.size()) {
        const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(-exponent);
        out.append(digits, 0, integerDigits).append(".").append(digits, integerDigits);
    } else {
        // Zeros fill the gap between the point and the first digit: {5, -3} needs 3 - 1 = 2 of
        // them and gives "0.005".
        out.append("0.")
            .append(static_cast<std::size_t>(-exponent) - digits.size(), '0')
            .append(digits);
    }
    return out;
}

// Rounded half away from zero to at most `fractionDigits` digits after the point.
DecimalValue withFractionDigitsAtMost(DecimalValue value, int fractionDigits) {
    while (value.exponent < -fractionDigits) {
        const std::int64_t last = value.digits % 10;
        value.digits = value.digits / 10 + (last >= 5 ? 1 : last <= -5 ? -1 : 0);
        ++value.exponent;
    }
    return value;
}

std::optional<int> digitAt(const std::string& text, std::size_t index) {
    if (index >= text.size() || text[index] < '0' || text[index] > '9') return std::nullopt;
    return text[index] - '0';
}

}  // namespace

// Parses the fixed layout of one digit, a separator, six digits and an exponent. 4700 prints as
// "4.700000e+03", which gives digits 4700000 and exponent 3 - 6 = -3. NaN or infinity has no such
// layout, so callers must rule them out.
DecimalValue decimalOf(float value) {
    if (value == 0) return {};
    // The exponent form rounds to the digits we keep, carries included (9.9999996 -> 1.000000e+01).
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1,
                  static_cast<double>(value));
    const std::string text = scientific;
    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::string digits =
        text.substr(first, 1) + text.substr(first + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    const std::int64_t magnitudeDigits = std::atoll(digits.c_str());
    return {negative ? -magnitudeDigits : magnitudeDigits, exponent - (kSignificantDigits - 1)};
}

// Two results of decimalOf have at most 14 digits together, which fits in 64 bits; multiplying in
// a third could overflow.
DecimalValue operator*(DecimalValue a, DecimalValue b) {
    return {a.digits * b.digits, a.exponent + b.exponent};
}

std::string formatSignificant(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    return positionalText(decimalOf(value));
}

// The prefix follows the decimal's magnitude, and moving the exponent does the division: 4700 has
// magnitude 3, so its exponent drops by 3 and it reads "4.7k". Zero and negative values stay in
// plain ohms.
std::string resistanceValueText(DecimalValue value) {
    if (value.digits > 0 && magnitude(value) >= 6) {
        return positionalText({value.digits, value.exponent - 6}) + "M";
    }
    if (value.digits > 0 && magnitude(value) >= 3) {
        return positionalText({value.digits, value.exponent - 3}) + "k";
    }
    return positionalText(value);
}

std::string resistanceValueText(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    return resistanceValueText(decimalOf(value));
}

std::string resistorBandDigits(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    return positionalText(withFractionDigitsAtMost(decimalOf(value), kMaxBandFractionDigits));
}

// For 4700 the text "4700" gives 4, 7 and a count of 2. The magnitude test keeps the second band
// from reading the point in "4.7", and the clamp turns the -1 of a one-character text into 0.
std::array<std::optional<int>, 3> resistorBandIndices(DecimalValue value) {
    std::array<std::optional<int>, 3> bands{};
    if (value.digits < 0) return bands;
    const std::string digits =
        positionalText(withFractionDigitsAtMost(value, kMaxBandFractionDigits));
    bands[0] = digitAt(digits, 0);
    if (digits.size() >= 2 && value.digits > 0 && magnitude(value) >= 1)
        bands[1] = digitAt(digits, 1);
    const int multiplier = std::max(0, static_cast<int>(digits.size()) - 2);
    if (multiplier <= 9) bands[2] = multiplier;
    return bands;
}

std::array<std::optional<int>, 3> resistorBandIndices(float value) {
    // The filter comes first because decimalOf cannot parse non-finite values.
    if (!std::isfinite(value) || value < 0) return {};
    return resistorBandIndices(decimalOf(value));
}

}  // namespace game
