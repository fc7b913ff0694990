/*
 * Holds the fixed table of house advert cards and hands it out as a read-only view. The advert
 * service picks cards by index and wraps at the size of this view, so its rotation follows when a
 * row is added or removed. All text is string literals, so the views inside a card stay valid for
 * the whole run.
 */
#include "game/ads/house_ad_cards.h"

#include <array>

namespace game {

std::span<const HouseAdCard> houseAdCards() {
    // Static storage lets the function return a span and lets the service hand out pointers to
    // single cards; a plain local array would be gone on return. The length is deduced from the
    // rows.
    static constexpr std::array cards{
        HouseAdCard{"Why an LED needs a resistor",
                    "An LED lets almost any current through once its voltage is reached. A "
                    "resistor in series keeps the current low, so the LED lights instead of "
                    "bursting.",
                    "Tip: put a resistor in series with every LED", TipDrawing::LedWithResistor},
        HouseAdCard{"What a parallel branch does",
                    "Each branch gets the full battery voltage. The currents of the branches add "
                    "up, so the battery works harder with every branch you add.",
                    "Tip: parallel branches share the voltage, not the current",
                    TipDrawing::ParallelBranches},
        HouseAdCard{"Batteries in series",
                    "Two batteries joined plus to minus add their voltages: two 9 V batteries "
                    "give 18 V. Turn one around and they cancel out.",
                    "Tip: batteries in series add their voltages", TipDrawing::SeriesBatteries},
        HouseAdCard{"Beware the short circuit",
                    "A wire straight from plus to minus has no resistance to limit the current. "
                    "Always pass through a component on the way back.",
                    "Tip: a wire from plus to minus is a short circuit", TipDrawing::ShortCircuit},
        HouseAdCard{"Ready for the next challenge?",
                    "Every level asks for a circuit that meets its criteria. Open Challenges from "
                    "the home menu and see how far you get.",
                    "Try the challenges from the home menu", TipDrawing::NextChallenge},
    };
    return cards;
}

}  // namespace game
