#pragma once
// How the game's colours look to players with one kind of cone missing, and how far apart two
// colours look: used to check the palette and to show a screenshot as those players see it.
#include <array>
#include <string_view>

#include "engine/vec.h"

struct SDL_Surface;

namespace frontend {

enum class Dichromacy { Protanopia, Deuteranopia, Tritanopia };

struct DichromacyName {
    Dichromacy kind;
    std::string_view name;
};
inline constexpr std::array<DichromacyName, 3> kDichromacies = {{
    {Dichromacy::Protanopia, "protanopia"},      // no long-wave (red) cones
    {Dichromacy::Deuteranopia, "deuteranopia"},  // no medium-wave (green) cones
    {Dichromacy::Tritanopia, "tritanopia"},      // no short-wave (blue) cones
}};

// An sRGB colour as the dichromat sees it, in sRGB; alpha is kept.
engine::Color simulate(Dichromacy kind, engine::Color srgb);
// Every pixel of an ARGB8888 surface, in place.
void simulate(Dichromacy kind, SDL_Surface& argb8888);

struct Lab {
    double l = 0, a = 0, b = 0;
};
// CIE L*a*b* of an sRGB colour under D65.
Lab labOf(engine::Color srgb);
// The CIEDE2000 colour difference: about 2.3 is the smallest difference seen between large
// patches side by side.
double deltaE2000(Lab x, Lab y);

}  // namespace frontend
