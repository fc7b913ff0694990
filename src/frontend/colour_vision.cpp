/*
 * Does colour arithmetic in two parts that share the step from sRGB to linear light. simulate
 * decodes a colour, multiplies it by the matrix for one kind of dichromacy and encodes it again;
 * its surface form does so for each pixel. labOf carries a colour through XYZ to Lab, and
 * deltaE2000 takes two such results and answers one distance.
 */
#include "frontend/colour_vision.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency", IEEE TVCG 15(6), 2009: their matrices at severity 1.0, applied to linear RGB.
// For protanopia and deuteranopia they are of rank two (one cone's signal is gone); the model
// moves the short-wave cone only so far, so its tritanopia keeps a little of that signal.
Matrix machado(Dichromacy kind) {
    // Each row sums to 1 within rounding, so white and greys come out as they went in.
    switch (kind) {
        case Dichromacy::Protanopia:
            return {{{0.152286, 1.052583, -0.204868},
                     {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}};
        case Dichromacy::Deuteranopia:
            return {{{0.367322, 0.860646, -0.227968},
                     {0.280085, 0.672501, 0.047413},
                     {-0.011820, 0.042940, 0.968881}}};
        case Dichromacy::Tritanopia:
            break;
    }
    return {{{1.255528, -0.076749, -0.178779},
             {-0.078411, 0.930809, 0.147602},
             {0.004733, 0.691367, 0.303900}}};
}

double toLinear(double c) {
    // sRGB is a straight line near black and a power curve above it: 0.5 decodes to about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toSrgb(double c) {
    // The matrices can leave the range: pure blue seen with protanopia gets a red of -0.204868,
    // which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

constexpr double kPi = 3.14159265358979323846;
double degrees(double radians) {
    return radians * 180 / kPi;
}
double radians(double degrees) {
    return degrees * kPi / 180;
}

}  // namespace

engine::Color simulate(Dichromacy kind, engine::Color srgb) {
    const Matrix m = machado(kind);
    const std::array<double, 3> in = {toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b)};
    std::array<float, 3> out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] =
            static_cast<float>(toSrgb(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]));
    return {out[0], out[1], out[2], srgb.a};
}

void simulate(Dichromacy kind, SDL_Surface& surface) {
    // The loop reads whole 32-bit pixels with fixed shifts, so the format must match.
    // SDL_assert_always also checks in release builds.
    SDL_assert_always(surface.format->format == SDL_PIXELFORMAT_ARGB8888);
    // A screenshot holds few distinct colours: remember the last one.
    Uint32 lastIn = 0, lastOut = 0;
    // Tells that lastIn holds a real pixel, since its starting 0 is a valid pixel value too.
    bool seen = false;
    for (int y = 0; y < surface.h; ++y) {
        // The pitch counts bytes and may include padding after the last pixel, so the row is found
        // in bytes before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 argb = row[x];
            if (!seen || argb != lastIn) {
                const auto channel = [&](int shift) {
                    return static_cast<float>((argb >> shift) & 0xff) / 255.0f;
                };
                // The alpha given here is a filler: the pixel's own alpha bits are put back when
                // lastOut is built.
                const engine::Color c = simulate(kind, {channel(16), channel(8), channel(0), 1});
                const auto byte = [](float v) {
                    return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                };
                lastIn = argb;
                lastOut = (argb & 0xff000000u) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
                seen = true;
            }
            row[x] = lastOut;
        }
    }
}

Lab labOf(engine::Color srgb) {
    const double r = toLinear(srgb.r), g = toLinear(srgb.g), b = toLinear(srgb.b);
    // sRGB to XYZ, then relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // The white point's Y is 1, so unlike x and z this needs no division.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        // Near zero a straight line replaces the steep cube root. The two meet at kEpsilon, where
        // both give 6/29.
        constexpr double kEpsilon = 216.0 / 24389, kKappa = 24389.0 / 27;
        return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    // White has all three values at 1, which gives l 100 with a and b 0.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations", Color Research and Application
// 30(1), 2005, with kL = kC = kH = 1.
double deltaE2000(Lab x, Lab y) {
    const double pow25to7 = 6103515625.0;  // 25^7
    const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    const double c7 = std::pow(meanChroma, 7);
    // Stretches the a axis for colours of low chroma: g is 0.5 for greys, about 0.146 at a mean
    // chroma of 25, and nears 0 for vivid colours.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + pow25to7)));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const auto hueOf = [](double b, double a) {
        // A grey has no hue angle, so it gets 0; the sum for meanH relies on that.
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hueOf(x.b, a1), h2 = hueOf(y.b, a2);
    const bool grey = c1 * c2 == 0;

    double dh = grey ? 0 : h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 the difference is -340, which
    // becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    const double dL = y.l - x.l, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

    const double meanL = (x.l + y.l) / 2, meanC = (c1 + c2) / 2;
    // With a grey the sum is already right, since the grey adds 0 and the other colour's hue
    // remains.
    double meanH = h1 + h2;
    if (!grey) {
        // Hues over 180 apart are averaged across the zero point: 350 and 10 give 0, not 180.
        if (std::abs(h1 - h2) <= 180)
            meanH = (h1 + h2) / 2;
        else
            meanH = (h1 + h2 < 360 ? h1 + h2 + 360 : h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) +
                     0.24 * std::cos(radians(2 * meanH)) + 0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    // This is 30 at hue 275 and falls off quickly on both sides, so the term that ties chroma to
    // hue through rT matters only among blues.
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanC7 = std::pow(meanC, 7);
    const double rC = 2 * std::sqrt(meanC7 / (meanC7 + pow25to7));
    const double sL =
        1 + 0.015 * (meanL - 50) * (meanL - 50) / std::sqrt(20 + (meanL - 50) * (meanL - 50));
    const double sC = 1 + 0.045 * meanC, sH = 1 + 0.015 * meanC * t;
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace frontend
