/*
 * Pins how ohms become label text: 4700 shortens to 4.7k, 999 stays unscaled, and 2.5e13 is still
 * written in M because no larger unit is used.
 */
#include "game/cores/resistance_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ResistanceText, ScalesToTheLargestWholeUnitWithShortestDigits) {
    const std::pair<float, const char*> cases[] = {
        {220, "220"},           {4.7f, "4.7"},   {999, "999"},           {1000, "1k"},
        {4700, "4.7k"},         {1000000, "1M"}, {1500000, "1.5M"},      {0, "0"},
        {1234567, "1.234567M"}, {10000, "10k"},  {2.5e13f, "25000000M"},
    };
    for (const auto& [ohms, text] : cases) EXPECT_EQ(resistanceText(ohms), text) << ohms;
}

}  // namespace
}  // namespace game
