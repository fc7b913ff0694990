/*
 * Compares the text, digit string and three colour bands produced for a resistance with values
 * worked out by hand. The table drives one float through the text function, the digits function
 * and the bands function, so a disagreement between them shows under one label. The later tests
 * call the functions directly for rounding limits and for values that have no bands.
 */
#include "game/menus/resistor_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kBlack = -1;

// The bands follow from the digits text. The first two characters give bands 1 and 2, a decimal
// point in second place gives black, and band 3 counts the remaining characters. "4700" gives 4, 7
// and 2; "12.5" gives 1, 2 and 2, because the point is counted too.
struct Case {
    float value;
    const char* label;
    const char* digits;
    int band1, band2, band3;
};

// Turns a missing band into -1, which no digit or count can equal, so the table can hold plain
// ints.
int orBlack(const std::optional<int>& band) {
    return band.value_or(kBlack);
}

TEST(ResistorCode, LabelsDigitsAndBands) {
    const Case cases[] = {
        {1.0f, "1", "1", 1, kBlack, 0},
        {1.2f * 100.0f, "120", "120", 1, 2, 1},  // 120.0000076 in 32-bit arithmetic
        {4.7f, "4.7", "4.7", 4, kBlack, 1},
        {1.5f, "1.5", "1.5", 1, kBlack, 1},
        {10.0f, "10", "10", 1, 0, 0},
        {220.0f, "220", "220", 2, 2, 1},
        {4.7f * 1000.0f, "4.7k", "4700", 4, 7, 2},
        {1.0f * 1000.0f, "1k", "1000", 1, 0, 2},
        {1000000.0f, "1M", "1000000", 1, 0, 5},
        {9.1f * 1000000.0f, "9.1M", "9100000", 9, 1, 5},
        {0.5f, "0.5", "0.5", 0, kBlack, 1},
        {12.5f, "12.5", "12.5", 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(game::resistanceValueText(c.value), c.label);
        EXPECT_EQ(game::resistorBandDigits(c.value), c.digits);
        const auto bands = game::resistorBandIndices(c.value);
        EXPECT_EQ(orBlack(bands[0]), c.band1);
        EXPECT_EQ(orBlack(bands[1]), c.band2);
        EXPECT_EQ(orBlack(bands[2]), c.band3);
    }
}

TEST(ResistorCode, RoundsToSevenSignificantDigitsWithoutExponent) {
    EXPECT_EQ(game::formatSignificant(9.9999996f), "10");
    EXPECT_EQ(game::formatSignificant(123456789.0f), "123456800");
    // Leading zeros are not significant digits, so seven digits here need ten decimals: 1234568
    // after three zeros.
    EXPECT_EQ(game::formatSignificant(0.000123456789f), "0.0001234568");
    EXPECT_EQ(game::formatSignificant(-4.7f), "-4.7");
    EXPECT_EQ(game::formatSignificant(0.0f), "0");
    EXPECT_EQ(game::resistorBandDigits(0.000123456789f),
              "0.000123457");  // nine fraction digits at most
}

TEST(ResistorCode, ValuesWithoutAColourCodeLeaveBandsBlack) {
    const float unreadable[] = {-4.7f, -0.0001f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
    for (const float value : unreadable) {
        const auto bands = game::resistorBandIndices(value);
        // An optional tests true when it holds a value, even 0, so this fails for a band of digit
        // 0 as well.
        EXPECT_FALSE(bands[0] || bands[1] || bands[2]) << value;
    }
    // Twelve further digits have no multiplier colour; the digits still do.
    const auto huge = game::resistorBandIndices(1.5e13f);
    EXPECT_EQ(orBlack(huge[0]), 1);
    EXPECT_EQ(orBlack(huge[1]), 5);
    EXPECT_FALSE(huge[2]);
    EXPECT_EQ(game::resistanceValueText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
