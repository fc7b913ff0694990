/*
 * Converts floats and doubles to text and back. The shortest forms split fmt's output into sign,
 * digits and decimal exponent, then lay those out in fixed or scientific notation; zero,
 * infinities and NaN branch off first, as the digit form cannot hold them. Forms with a precision
 * go straight to fmt, while parsing runs fast_float and then checks the result for range.
 */
#include "engine/number_chars.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A finite nonzero value's shortest round-trip digits, without leading or trailing zeros, and
// the decimal exponent of the first of them: value = d.ddd x 10^exponent.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class T>
Digits shortestDigits(T value) {
    // fmt's default form holds exactly the shortest digits, in fixed or scientific notation.
    const std::string text = fmt::format("{}", value);
    Digits out;
    std::size_t at = 0;
    if (text[at] == '-') {
        out.negative = true;
        ++at;
    }
    const std::size_t e = text.find('e', at);
    const std::string mantissa =
        text.substr(at, e == std::string::npos ? std::string::npos : e - at);
    const int written = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    // A mantissa without a point counts as having it at the end: 1500 gives 4, hence exponent 3.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    out.exponent = static_cast<int>(point) - 1 + written;
    for (const char c : mantissa) {
        if (c == '.') continue;
        // Each leading zero skipped lowers the exponent by one: 0.0012 has its point at 1, starts
        // at exponent 0 and ends at -3 with digits 12.
        if (out.digits.empty() && c == '0') {
            --out.exponent;
            continue;
        }
        out.digits.push_back(c);
    }
    while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

// Zero, infinities and NaN as std::to_chars writes them ("0", "-0", "inf", "-nan").
template <class T>
std::string special(T value, bool scientific) {
    // Negative zero also equals zero, so its sign has to come from signbit.
    if (value == T{0})
        return std::string(std::signbit(value) ? "-" : "") + (scientific ? "0e+00" : "0");
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    return std::signbit(value) ? "-nan" : "nan";
}

std::string scientific(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits.front();
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    // The exponent has at least two digits: 5 is written e+05, 123 stays e+123.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// The digits must be those of the same value. Digits 1234 with exponent 1 become 12.34; digits 12
// with exponent -3 get two zeros after the point, 0.0012.
template <class T>
std::string fixed(T value, const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    // A whole number past its shortest digits is written exactly, as it is the nearest text of
    // that length.
    if (d.exponent >= count - 1) return fmt::format("{:.0f}", value);
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        out += d.digits.substr(0, whole) + '.' + d.digits.substr(whole);
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return out;
}

template <class T>
std::string shortestOf(T value) {
    if (!std::isfinite(value) || value == T{0}) return special(value, false);
    const Digits d = shortestDigits(value);
    std::string fixedText = fixed(value, d);
    std::string scientificText = scientific(d);
    // A tie goes to fixed: 10000 and 1e+04 are both five characters, so 10000 is returned, but
    // 100000 loses to 1e+05.
    return fixedText.size() <= scientificText.size() ? fixedText : scientificText;
}

template <class T>
std::string fixedOf(T value) {
    if (!std::isfinite(value) || value == T{0}) return special(value, false);
    return fixed(value, shortestDigits(value));
}

template <class T>
std::string scientificOf(T value) {
    if (!std::isfinite(value) || value == T{0}) return special(value, true);
    return scientific(shortestDigits(value));
}

// Parses into a local, so the caller's value is written only on success.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc{}) return {result.ptr, result.ec};
    // fast_float rounds out-of-range values to infinity or zero; the standard reports them.
    const bool overflowed = std::isinf(parsed) && std::none_of(first, result.ptr, [](char c) {
                                return c == 'i' || c == 'I';
                            });
    // Only digits before the exponent tell a true zero from an underflow: 0e5 is zero, while
    // 1e-999 has a nonzero mantissa and is out of range.
    const char* mantissaEnd =
        std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
    const bool underflowed = parsed == T{0} && std::any_of(first, mantissaEnd, [](char c) {
                                 return c >= '1' && c <= '9';
                             });
    if (overflowed || underflowed) return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, std::errc{}};
}

}  // namespace

// Float keeps its own overload because the shortest digits depend on the type: 0.1f gives 0.1, but
// widened to double it would need 0.10000000149011612.
std::string shortestChars(float value) {
    return shortestOf(value);
}
std::string shortestChars(double value) {
    return shortestOf(value);
}
std::string shortestFixedChars(float value) {
    return fixedOf(value);
}
std::string shortestFixedChars(double value) {
    return fixedOf(value);
}
std::string shortestScientificChars(float value) {
    return scientificOf(value);
}
std::string shortestScientificChars(double value) {
    return scientificOf(value);
}

std::string generalChars(float value, int precision) {
    return fmt::format("{:.{}g}", value, precision);
}
std::string fixedChars(float value, int precision) {
    return fmt::format("{:.{}f}", value, precision);
}

// The type of value picks the precision and range, so text is rounded once, directly to float, and
// 1e300 is out of range here but not for double.
std::from_chars_result parseChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::from_chars_result parseChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

}  // namespace engine
