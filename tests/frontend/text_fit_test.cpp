// The measure the layout walk relies on: a fault it misses here, every screen would hide too.
#include "frontend/text_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

constexpr SDL_FRect kWindow{0, 0, 400, 300};
// Spans x 100 to 300 and y 100 to 200; the cases below are placed against these edges.
constexpr SDL_FRect kDialog{100, 100, 200, 100};

// A line of text 20 pixels high, measured from where it starts.
FittedText line(const char* text, float x, float y, float width, std::size_t panelsBefore) {
    // The anchor is the left end of the line, halfway down its 20 pixels. It ties a text to the
    // panel it starts in, even when the box runs out of that panel.
    return {text, {x, y, width, 20}, {x, y + 10}, panelsBefore};
}

struct Layout {
    const char* what;
    std::vector<FittedText> texts;
    std::vector<FittedPanel> panels;
    std::vector<std::string> problems;  // one per text that does not fit, in order
};

TEST(TextFit, FindsEachWayATextFailsToFit) {
    FittedText secondLine = line("and runs on", 110, 190, 100, 1);
    // The second line covers y 190 to 210 and so crosses the dialog's bottom at 200. Its own
    // anchor would lie at y 200, on that edge; 170 is the middle of the first line, well inside.
    secondLine.anchor = {110, 170};  // its paragraph began on the line above
    // The last argument of line() places a text among the panels: with 1 of two panels before it,
    // the second is drawn later and can cover it. The near miss ends at 110 + 88 = 198, two pixels
    // short of the button at 200.
    const Layout layouts[] = {
        {"a label inside its dialog", {line("Sound", 110, 110, 80, 1)}, {{kDialog, "d"}}, {}},
        {"a label past the dialog's right edge",
         {line("Pantalla completa", 250, 110, 80, 1)},
         {{kDialog, "d"}},
         {"runs out of d"}},
        {"a paragraph's line below the dialog it began in",
         {line("A long text", 110, 160, 100, 1), secondLine},
         {{kDialog, "d"}},
         {"runs out of d"}},
        {"a label a later panel covers",
         {line("Sound", 110, 110, 80, 1)},
         {{kDialog, "d"}, {{150, 105, 50, 30}, "card"}},
         {"is hidden under card"}},
        {"a label out across a button's edge",
         {line("Cancel", 110, 110, 80, 1)},
         {{{150, 100, 50, 40}, "b"}},
         {"runs over the edge of b"}},
        {"a label a hair short of the button beside it",
         {line("Pantalla completa", 110, 110, 88, 1)},
         {{kDialog, "d"}, {{200, 105, 60, 30}, "b"}},
         {"almost touches b"}},
        {"a badge on its own panel over a button's edge",
         {line("7", 145, 95, 10, 2)},
         {{{150, 100, 50, 40}, "simulate"}, {{140, 90, 20, 30}, {}}},
         {}},
        {"two labels on one spot",
         {line("Volume", 110, 110, 80, 1), line("100 %", 170, 115, 40, 1)},
         {{kDialog, "d"}},
         {"runs over 'Volume'"}},
        {"a label off the window",
         {line("Voltwork", 350, 10, 80, 0)},
         {},
         {"runs out of the window"}},
    };
    for (const Layout& layout : layouts) {
        std::vector<std::string> problems;
        for (const TextMisfit& misfit : textMisfits(layout.texts, layout.panels, kWindow))
            problems.push_back(misfit.problem);
        // Comparing whole lists makes an extra or repeated misfit fail as well as a missing one.
        EXPECT_EQ(problems, layout.problems) << layout.what;
    }
}

}  // namespace
}  // namespace frontend
