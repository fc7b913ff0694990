/*
 * Pins the text written for 32-bit floats twice over, by a table of exact strings and by a seeded
 * sweep of random bit patterns read back through the JSON reader.
 */
#include "game/commands/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "game/commands/detail/json_reader.h"

namespace {

using game::formatFloat32;

// The literal 16777217 rounds to the float 16777216 before the call, hence its text. Infinity and
// NaN have no JSON number, so both become null.
TEST(FloatText, WritesShortestDigitsWithAPointOnWholeValues) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {90.0f, "90.0"},
        {-90.0f, "-90.0"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1000000.0f, "1000000.0"},
        {16777217.0f, "16777216.0"},
        {0.3f, "0.3"},
        {1e-5f, "0.00001"},
        {1e-7f, "1e-07"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::nanf(""), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFloat32(c.value), c.text) << c.value;
}

TEST(FloatText, EveryFiniteFloatReadsBackToTheSameBits) {
    std::mt19937 random(20261223);
    int checked = 0;
    while (checked < 200000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Skipped patterns are not counted, so 200000 finite values are really tried.
        if (!std::isfinite(value)) continue;
        ++checked;
        const std::string text = formatFloat32(value);
        const float back = game::detail::Json::parse(text).get<float>();
        // Bits are compared because == would let -0.0 pass for 0.0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

}  // namespace
