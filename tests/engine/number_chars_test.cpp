// The number texts must be the standard library's own, byte for byte: saves, netlists and
// reports written by the desktop build were written by std::to_chars and are read by
// std::from_chars, and the browser build has neither for floating point.
#include "engine/number_chars.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T>
std::string standard(T value, std::chars_format format, bool plain) {
    std::array<char, 400> buffer{};
    const auto end =
        plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value)
              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return {buffer.data(), end.ptr};
}

template <class T>
void expectSameTexts(T value) {
    ASSERT_EQ(engine::shortestChars(value), standard(value, {}, true)) << value;
    ASSERT_EQ(engine::shortestFixedChars(value), standard(value, std::chars_format::fixed, false))
        << value;
    ASSERT_EQ(engine::shortestScientificChars(value),
              standard(value, std::chars_format::scientific, false))
        << value;
}

template <class T, class Bits>
T fromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberChars, WritesWhatTheStandardLibraryWrites) {
    for (const double v : {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           1e-5,
                           1e-4,
                           123.456,
                           1e15,
                           1e16,
                           1e22,
                           1e23,
                           9007199254740993.0,
                           5e-324,
                           1.7976931348623157e308,
                           0.3,
                           100.0,
                           12e3,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        expectSameTexts(v);
        expectSameTexts(static_cast<float>(v));
    }
    // Floats past 2^24 are whole numbers whose exact digits outnumber the shortest ones.
    for (const float f : {123456792.0f, 16777217.0f, 3.4028235e38f, 1e-45f, 0.007f})
        expectSameTexts(f);
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        const auto f = fromBits<float>(static_cast<std::uint32_t>(bits));
        const auto d = fromBits<double>(bits);
        if (std::isfinite(f)) expectSameTexts(f);
        if (std::isfinite(d)) expectSameTexts(d);
    }
}

TEST(NumberChars, WritesPrecisionFormsAsTheStandardLibraryDoes) {
    const auto standardWith = [](float f, std::chars_format format, int precision) {
        std::array<char, 64> b{};
        return std::string(b.data(),
                           std::to_chars(b.data(), b.data() + b.size(), f, format, precision).ptr);
    };
    for (const float f : {4.7f, 1.0f, 999999.9f, 0.000123f, 2.2e6f, 1e7f, 47000000.0f, 0.5f}) {
        EXPECT_EQ(engine::generalChars(f, 7), standardWith(f, std::chars_format::general, 7)) << f;
        EXPECT_EQ(engine::fixedChars(f, 0), standardWith(f, std::chars_format::fixed, 0)) << f;
    }
}

// The same outcome, the same end of the number and, where it is read, the same value; a value
// left as it was (42) when the standard leaves it.
template <class T>
void expectSameReading(const char* text) {
    const char* last = text + std::strlen(text);
    T mine = 42;
    T theirs = 42;
    const auto a = engine::parseChars(text, last, mine);
    const auto b = std::from_chars(text, last, theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr, b.ptr) << text;
    if (!std::isnan(theirs)) {
        EXPECT_EQ(mine, theirs) << text;
    }
}

TEST(NumberChars, ReadsWhatTheStandardLibraryReads) {
    // Text, and whether only the prefix up to `used` characters is the number.
    const char* const texts[] = {"0",        "-0",
                                 "1.5",      "1e5",
                                 "1E-3",     ".5",
                                 "5.",       "+1",
                                 " 1",       "abc",
                                 "1e",       "1e+",
                                 "1x",       "inf",
                                 "-inf",     "nan",
                                 "infinity", "1e40",
                                 "-1e40",    "1e-50",
                                 "0e-999",   "1e400",
                                 "1e-400",   "3.4028236e38",
                                 "0x10",     "1.0000000000000000000001"};
    for (const char* text : texts) {
        expectSameReading<float>(text);
        expectSameReading<double>(text);
    }
}

}  // namespace
