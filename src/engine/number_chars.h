#pragma once
// Floating-point numbers to and from text, byte for byte alike on every standard library: the
// forms of std::to_chars and std::from_chars, built on fmt's shortest round-trip digits and
// fast_float's parser, since some standard libraries (the browser build's) have neither for
// floating point. Whole numbers go through std::to_chars and std::from_chars directly.
#include <charconv>
#include <string>

namespace engine {

// As std::to_chars(first, last, value): the fewest characters that read back to the same value,
// fixed notation when it is no longer than scientific.
std::string shortestChars(float value);
std::string shortestChars(double value);
// As std::to_chars with chars_format::fixed or ::scientific and no precision.
std::string shortestFixedChars(float value);
std::string shortestFixedChars(double value);
std::string shortestScientificChars(float value);
std::string shortestScientificChars(double value);
// As std::to_chars with chars_format::general or ::fixed and a precision (printf's %g and %f).
std::string generalChars(float value, int precision);
std::string fixedChars(float value, int precision);

// As std::from_chars(first, last, value) with chars_format::general: no leading '+' or space;
// a value beyond the type's range, or one too small for it that is not zero, answers
// result_out_of_range and leaves `value` as it was.
std::from_chars_result parseChars(const char* first, const char* last, float& value);
std::from_chars_result parseChars(const char* first, const char* last, double& value);

}  // namespace engine
