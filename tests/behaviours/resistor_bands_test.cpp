/*
 * Checks the three colour bands a resistance produces and the digit text they are read from,
 * including values that cannot be drawn.
 */
#include "game/behaviours/resistor_color_setter.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

struct ResistorBandsTest : testing::BehaviourFixture {};

TEST_F(ResistorBandsTest, BandsReadDigitsAndMultiplier) {
    ResistorColorSetter bands(scene);
    const auto& code = bands.colorCodes;
    const engine::Color black{0, 0, 0, 1};
    struct Case {
        float ohms = 0;
        engine::Color b1, b2, b3;
    };
    // Bands 1 and 2 take the first two characters and band 3 the length less two: "4700" gives 4,
    // 7 and 2. In "4.7" the point counts as a character, so band 2 is black and band 3 is 1. For
    // 1e12 the length gives 11, beyond the colours, so band 3 is black. Negative and NaN values
    // leave all three black.
    const Case cases[] = {
        {220, code[2], code[2], code[1]},     {10, code[1], code[0], code[0]},
        {1, code[1], black, code[0]},         {1000000, code[1], code[0], code[5]},
        {4700, code[4], code[7], code[2]},    {4.7f, code[4], black, code[1]},
        {0.5f, code[0], black, code[1]},      {-220, black, black, black},
        {std::nanf(""), black, black, black}, {1e12f, code[1], code[0], black},
    };
    for (const Case& c : cases) {
        bands.setColors(c.ohms);
        EXPECT_EQ(bands.band1, c.b1) << c.ohms;
        EXPECT_EQ(bands.band2, c.b2) << c.ohms;
        EXPECT_EQ(bands.band3, c.b3) << c.ohms;
    }
}

TEST(ResistorBandDigits, SevenSignificantDigitsWithoutSeparators) {
    EXPECT_EQ(ResistorColorSetter::bandDigits(4.7f), "4.7");
    EXPECT_EQ(ResistorColorSetter::bandDigits(1500000), "1500000");
    EXPECT_EQ(ResistorColorSetter::bandDigits(0.001f), "0.001");
    EXPECT_EQ(ResistorColorSetter::bandDigits(std::nanf("")), "");
}

}  // namespace
}  // namespace game
