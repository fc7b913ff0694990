#pragma once
// How a resistance is written: the value text of labels ("4.7k", "1M", "220") and the digits and
// colour-band indices of a resistor. Numbers are rounded to 7 significant digits first, so 32-bit
// products such as 1.2 × 100 = 120.0000076 read as the value the player picked.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// A number written in decimal: digits × 10^exponent. The menu's values are kept this way beside
// their 32-bit products, because 9.1 × 100 is 910.00006 as a float but 910 as the player picked.
struct DecimalValue {
    std::int64_t digits = 0;
    int exponent = 0;
};

// The decimal a finite float reads as at 7 significant digits (9.1f is 9.100000).
DecimalValue decimalOf(float value);
DecimalValue operator*(DecimalValue a, DecimalValue b);

// Rounded to 7 significant digits, no exponent, no trailing zeros: 4.7, 120, 9100000.
std::string formatSignificant(float value);

// Megaohms with "M", kiloohms with "k", else ohms; the unit sign is the caller's.
std::string resistanceValueText(DecimalValue value);
std::string resistanceValueText(float value);

// The digits the bands are read from: at least one integer digit and at most nine fraction
// digits (4700, 4.7, 120).
std::string resistorBandDigits(float value);

// Colour-code index (0-9) of each band, or none for a black band: first digit, second digit
// (values of 10 and more only) and the count of further characters. A negative or non-finite
// value, or an index past 9, leaves its band black.
std::array<std::optional<int>, 3> resistorBandIndices(DecimalValue value);
std::array<std::optional<int>, 3> resistorBandIndices(float value);

}  // namespace game
