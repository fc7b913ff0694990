#pragma once
// Whether the texts of one layer of the interface (what a dialog or the screens under it show
// at once) fit where they are drawn. Each text lies inside the window and whole inside its own
// panel: the smallest one drawn before it where it starts (for a wrapped paragraph, where its
// first line starts). No panel drawn after it covers it, none beneath it shows an edge through
// it or a few pixels beside it (unless its own panel lies over that one: a badge on a button),
// and no text runs over another.
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/screen_transform.h"

namespace frontend {

struct FittedText {
    std::string text;
    SDL_FRect rect{};
    // The point whose panel must hold the text: the start of its line, or of the first line
    // of its paragraph.
    PixelPoint anchor;
    std::size_t panelsBefore = 0;  // how many of the layer's panels were drawn before it
};

// In the order drawn.
struct FittedPanel {
    SDL_FRect rect{};
    std::string name;  // the interface area laid out on the same rectangle, if any
};

struct TextMisfit {
    std::string text;
    std::string problem;  // "is wider than settings.sound", "almost touches b", ...
};

std::vector<TextMisfit> textMisfits(const std::vector<FittedText>& texts,
                                    const std::vector<FittedPanel>& panels, SDL_FRect window);

}  // namespace frontend
