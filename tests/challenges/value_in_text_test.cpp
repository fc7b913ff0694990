// Finding a resistance given away in a level's text, and not mistaking other numbers for one.
#include "game/challenges/value_in_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ResistanceNamedIn, FindsTheValueInEveryWayItIsWritten) {
    const struct {
        const char* text;
        float ohms;
        // The exact piece of the text expected back, with its spacing, decimal comma and unit as
        // written. The full stop after 220 is not part of it.
        const char* found;
    } cases[] = {
        {"Ohm's law (try 1k).", 1000, "1k"},
        {"pick 1 k for R1", 1000, "1 k"},
        {"R1 = 1 k\u2126 here", 1000, "1 k\u2126"},
        {"a 1000 ohms resistor", 1000, "1000 ohms"},
        {"try 15 ohms", 15, "15 ohms"},
        {"try 3.3k and 1k", 3300, "3.3k"},
        {"try 3.3k and 1k", 1000, "1k"},
        {"use 4,7k", 4700, "4,7k"},
        {"set 2.2M", 2.2e6f, "2.2M"},
        {"set it to 220.", 220, "220"},
        {"47\u03a9 will do", 47, "47\u03a9"},
    };
    for (const auto& c : cases) {
        // The same text appears with 3300 and with 1000 ohms, so the search must go on past a
        // value that does not match.
        EXPECT_EQ(resistanceNamedIn(c.text, c.ohms), std::optional<std::string>(c.found)) << c.text;
    }
}

// Each number here equals the value sought or comes near it in form, but belongs to another unit
// or a label. 1.5 kW would scale to 1500, yet the W makes it power; the 1 in R1 is part of a name.
TEST(ResistanceNamedIn, OtherNumbersAreNotResistances) {
    const struct {
        const char* text;
        float ohms;
    } cases[] = {
        {"between 1 mA and 3 mA through L1", 1},
        {"from the 12 V battery", 12},
        {"R1 and L1 and B1", 1},
        {"10 mA to 20 mA", 10},
        {"1k is not 10k", 100},
        {"the 3.7 V cell", 3.7f},
        {"-2.5 V across it", 2.5f},
        {"a 220 V mains socket", 220},
        {"1.5 kW heater", 1500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resistanceNamedIn(c.text, c.ohms), std::nullopt) << c.text;
    }
}

}  // namespace
}  // namespace game
