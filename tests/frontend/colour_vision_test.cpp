// The colour-vision model, the colour difference it is judged by, and the game's palette under
// both: colours that tell states apart must stay apart for players without one kind of cone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/colour_vision.h"
#include "frontend/palette.h"
#include "game/session/game_session.h"

namespace frontend {
namespace {

using engine::Color;

double difference(Color x, Color y) {
    return deltaE2000(labOf(x), labOf(y));
}

TEST(ColourVision, GreysLookTheSameToEveryone) {
    for (const DichromacyName& d : kDichromacies) {
        for (float level : {0.0f, 0.18f, 0.5f, 1.0f}) {
            const Color grey{level, level, level, 0.4f};
            const Color seen = simulate(d.kind, grey);
            EXPECT_NEAR(seen.r, level, 1e-4f) << d.name << " " << level;
            EXPECT_NEAR(seen.g, level, 1e-4f) << d.name << " " << level;
            EXPECT_NEAR(seen.b, level, 1e-4f) << d.name << " " << level;
            EXPECT_EQ(seen.a, 0.4f);
        }
    }
}

// For each dichromat, colours whose difference points at the copunctal point of the
// chromaticity diagram (Smith and Pokorny, 1975) lie on one confusion line: the model must make
// them look alike, while normal eyes tell them apart at once.
TEST(ColourVision, ColoursOnAConfusionLineLookAlike) {
    struct Line {
        Dichromacy kind;
        double x, y;       // the copunctal point
        double shareLeft;  // of the difference normal eyes see, at most
    };
    // Machado's tritanopia keeps a little of the short-wave signal.
    const std::vector<Line> lines = {{Dichromacy::Protanopia, 0.7465, 0.2535, 0.05},
                                     {Dichromacy::Deuteranopia, 1.4, -0.4, 0.05},
                                     {Dichromacy::Tritanopia, 0.1748, 0.0, 0.3}};
    for (const Line& line : lines) {
        const double xyz[3] = {line.x, line.y, 1 - line.x - line.y};
        constexpr double kXyzToRgb[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                            {-0.9692660, 1.8760108, 0.0415560},
                                            {0.0556434, -0.2040259, 1.0572252}};
        double direction[3] = {};
        double largest = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) direction[i] += kXyzToRgb[i][j] * xyz[j];
            largest = std::max(largest, std::abs(direction[i]));
        }
        // Either side of a dark grey, in linear light, then to sRGB.
        const auto side = [&](double sign) {
            float c[3];
            for (int i = 0; i < 3; ++i) {
                const double v = 0.2 + sign * 0.15 * direction[i] / largest;
                c[i] = static_cast<float>(v <= 0.0031308 ? 12.92 * v
                                                         : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
            }
            return Color{c[0], c[1], c[2], 1};
        };
        const Color a = side(1), b = side(-1);
        const double normal = difference(a, b);
        EXPECT_GT(normal, 30) << static_cast<int>(line.kind);
        EXPECT_LT(difference(simulate(line.kind, a), simulate(line.kind, b)),
                  normal * line.shareLeft)
            << static_cast<int>(line.kind);
    }
}

// Pairs from the published test data of the formula, among them the hue's wrap-around.
TEST(ColourVision, DeltaE2000MatchesThePublishedPairs) {
    struct Pair {
        Lab x, y;
        double expected;
    };
    const std::vector<Pair> pairs = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(deltaE2000(p.x, p.y), p.expected, 1e-4) << p.x.l << " " << p.y.l;
        EXPECT_NEAR(deltaE2000(p.y, p.x), p.expected, 1e-4) << "swapped";
    }
    const Lab white = labOf({1, 1, 1, 1});
    EXPECT_NEAR(white.l, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-3);
    EXPECT_NEAR(white.b, 0, 1e-3);
}

TEST(ColourVision, AScreenshotIsSimulatedPixelByPixelKeepingAlpha) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(shot);
    const std::vector<Uint32> pixels = {0xffe02020u, 0x8010e080u, 0xff2050f0u};
    auto* row = static_cast<Uint32*>(shot->pixels);
    for (std::size_t i = 0; i < pixels.size(); ++i) row[i] = pixels[i];
    simulate(Dichromacy::Deuteranopia, *shot);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto channel = [](Uint32 argb, int shift) {
            return static_cast<float>((argb >> shift) & 0xff) / 255.0f;
        };
        const Color expected =
            simulate(Dichromacy::Deuteranopia,
                     {channel(pixels[i], 16), channel(pixels[i], 8), channel(pixels[i], 0), 1});
        EXPECT_EQ(row[i] >> 24, pixels[i] >> 24) << i;
        EXPECT_NEAR(channel(row[i], 16), expected.r, 0.5f / 255) << i;
        EXPECT_NEAR(channel(row[i], 8), expected.g, 0.5f / 255) << i;
        EXPECT_NEAR(channel(row[i], 0), expected.b, 0.5f / 255) << i;
    }
    SDL_FreeSurface(shot);
}

// About four times the smallest difference seen between large patches: what tells small marks
// apart at a glance when colour is the only cue.
constexpr double kAtAGlance = 10;
// Where a shape says it too (a lit LED's ring and rays, the switch's lever, a damaged part's
// cover), colour only has to help.
constexpr double kBesideAShape = 6;

struct MustDiffer {
    std::string what;
    Color x, y;
    double atLeast;
};

Color over(Color top, Color below) {
    return lerp(below, {top.r, top.g, top.b, 1}, top.a);
}
Color tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// What must be told apart on the board, in the colours the game draws it with.
std::vector<MustDiffer> boardPairs() {
    game::GameSession session;
    game::ElementsParent& elements = session.controller.elementsParent();
    session.controller.model().apply(
        game::AddElement{{10.5f, 10.5f, 0}, game::ElementType::RESISTOR});
    const game::Element& resistor = *session.controller.board().element(elements.elements.at(0));
    const Color terminal =
        session.controller.board().node(resistor.endNodes.at(0))->highlight.defaultColor;

    std::vector<MustDiffer> pairs;
    const std::vector<game::LedType>& leds = session.ledMenu.ledTypes;
    // The name label is skipped once a part is smaller than its label, so the LED colours must
    // hold on their own, lit and dark.
    for (std::size_t i = 0; i < leds.size(); ++i) {
        for (std::size_t j = i + 1; j < leds.size(); ++j) {
            const std::string both = leds[i].diodeName + "/" + leds[j].diodeName;
            pairs.push_back({"lit " + both, palette::ledBody(leds[i].color, 1),
                             palette::ledBody(leds[j].color, 1), kAtAGlance});
            pairs.push_back({"dark " + both, palette::ledBody(leds[i].color, 0),
                             palette::ledBody(leds[j].color, 0), kAtAGlance});
        }
        const Color& c = leds[i].color;
        pairs.push_back({leds[i].diodeName + " lit/dark", palette::ledBody(c, 1),
                         palette::ledBody(c, 0), kBesideAShape});
        pairs.push_back({leds[i].diodeName + " dark/board", palette::ledBody(c, 0), palette::kBoard,
                         kAtAGlance});
        pairs.push_back({leds[i].diodeName + " burst crack/cover", c,
                         over(palette::kDamageCover, palette::kBoard), kBesideAShape});
    }
    for (std::size_t i = 0; i < session.electrons.electronColors.size(); ++i) {
        const Color e = session.electrons.electronColors[i];
        const std::string name = "electron " + std::to_string(i);
        pairs.push_back({name + "/wire", e, palette::kWire, kAtAGlance});
        pairs.push_back({name + "/terminal", e, terminal, kAtAGlance});
    }
    pairs.push_back({"short circuit/wire", palette::kAlert, palette::kWire, kAtAGlance});
    pairs.push_back(
        {"ghost fits/blocked", over(tinted(palette::kLead, palette::kGhostFits), palette::kBoard),
         over(tinted(palette::kLead, palette::kGhostBlocked), palette::kBoard), kAtAGlance});
    pairs.push_back(
        {"switch joined/open contact", palette::kContactJoined, palette::kLead, kBesideAShape});
    pairs.push_back({"burnt crack/cover", palette::kBurnCrack,
                     over(palette::kDamageCover, palette::kBoard), kBesideAShape});
    return pairs;
}

TEST(Palette, ColoursThatTellStatesApartStayApartForEveryColourVision) {
    std::ostringstream tooClose;
    for (const MustDiffer& pair : boardPairs()) {
        const double normal = difference(pair.x, pair.y);
        if (normal < pair.atLeast) tooClose << pair.what << " normal " << normal << "\n";
        for (const DichromacyName& d : kDichromacies) {
            const double seen = difference(simulate(d.kind, pair.x), simulate(d.kind, pair.y));
            if (seen < pair.atLeast) tooClose << pair.what << " " << d.name << " " << seen << "\n";
        }
    }
    EXPECT_EQ(tooClose.str(), "");
}

}  // namespace
}  // namespace frontend
