#pragma once
// Opens SDL with no display, no GPU and no sound card: the offscreen video driver with the
// software renderer, whose output is the same byte for byte on every run.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frontend/screenshot.h"
#include "frontend/sdl_context.h"

namespace frontend::testing {

inline std::unique_ptr<SdlContext> openHeadless(WindowSize size = {640, 360}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto sdl = SdlContext::open("test", size, RendererChoice::Software, error);
    EXPECT_TRUE(sdl) << error;
    return sdl;
}

struct Rgb {
    int r, g, b;
};

inline Rgb pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint32 argb = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

}  // namespace frontend::testing
