/*
 * Runs particle effects headless and judges them by the pixels they light. EffectBench keeps the
 * SDL context, a 200 x 200 transform and a camera; its frameAfter spawns one effect, steps it at
 * 60 updates a second, draws it on black and returns one flag per pixel. The tests compare those
 * flags to see that effects show, differ, grow with scale and repeat. Whether an effect ends is
 * asked of ParticleEffects itself, without drawing.
 */
#include <gtest/gtest.h>

#include "frontend/particle_effects.h"
#include "headless.h"

namespace frontend {
namespace {

using testing::openHeadless;
using testing::pixelAt;

class EffectBench {
  public:
    // openHeadless may give null. Nothing here touches the context, so construction still
    // completes; a test must check ok() before frameAfter, which dereferences it.
    EffectBench() : sdl_(openHeadless({200, 200})) {
        transform_.resize(200, 200, 200, 200);
        camera_.position = {0, 0, -10};
        camera_.orthographicSize = 5;
        camera_.screenWidth = camera_.screenHeight = 200;
    }
    bool ok() const { return sdl_ != nullptr; }

    // The frame after running an effect for `seconds`, as a vector of lit-pixel flags.
    std::vector<bool> frameAfter(EffectLook look, float seconds, float scale = 1) {
        ParticleEffects effects;
        effects.spawn(look, {0, 0, 0}, scale, 1.0f);
        // Steps in fixed sixtieths of a second, so 0.4 s is about 24 updates, give or take one for
        // float rounding.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) effects.update(1.0f / 60.0f);
        SDL_Renderer* r = sdl_->renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        GeometryBatch batch(r);
        SpriteCache sprites(r);
        TextCache text(r, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        std::vector<QueuedLabel> labels;
        DrawTarget target{batch, sprites, transform_, camera_, labels};
        effects.draw(target);
        // The batched shapes have to reach the renderer before the labels are drawn over them and
        // the pixels are read back.
        batch.flush();
        for (const auto& l : labels)
            text.draw(l.text, l.pixelSize, l.center.x, l.center.y, l.color, TextAlign::Center);
        // Read before any present, as SDL does not keep the back buffer's contents after one.
        SurfacePtr frame = readFrame(r);
        std::vector<bool> lit;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const auto p = pixelAt(frame.get(), x, y);
                // A pixel counts as lit above a sum of 60: (20, 20, 20) is still dark, (21, 20,
                // 20) is lit. The flags run row by row, so pixel x, y is at y * 200 + x.
                lit.push_back(p.r + p.g + p.b > 60);
            }
        return lit;
    }

  private:
    std::unique_ptr<SdlContext> sdl_;
    ScreenTransform transform_;
    engine::OrthoCamera camera_;
};

int count(const std::vector<bool>& lit) {
    return static_cast<int>(std::count(lit.begin(), lit.end(), true));
}

TEST(ParticleEffects, EveryEffectShowsAndEachLooksDifferent) {
    EffectBench bench;
    ASSERT_TRUE(bench.ok());
    std::vector<std::vector<bool>> frames;
    for (int i = 0; i < kEffectLookCount; ++i) {
        frames.push_back(bench.frameAfter(static_cast<EffectLook>(i), 0.4f));
        EXPECT_GT(count(frames.back()), 30) << "effect " << i << " shows";
    }
    // b starts after a, so each pair is compared once and no effect with itself.
    for (int a = 0; a < kEffectLookCount; ++a)
        for (int b = a + 1; b < kEffectLookCount; ++b) {
            int differ = 0;
            for (std::size_t p = 0; p < frames[static_cast<std::size_t>(a)].size(); ++p)
                differ += frames[static_cast<std::size_t>(a)][p] !=
                          frames[static_cast<std::size_t>(b)][p];
            EXPECT_GT(differ, 100) << "effects " << a << " and " << b;
        }
}

TEST(ParticleEffects, ScaleGrowsTheEffectAndEveryEffectEnds) {
    EffectBench bench;
    ASSERT_TRUE(bench.ok());
    // Doubling the scale doubles width and height, which can light up to four times the pixels;
    // more than twice is asked, as particles overlap and have soft limits.
    EXPECT_GT(count(bench.frameAfter(EffectLook::RedHit, 0.2f, 2)),
              count(bench.frameAfter(EffectLook::RedHit, 0.2f, 1)) * 2);
    for (int i = 0; i < kEffectLookCount; ++i) {
        ParticleEffects effects;
        effects.spawn(static_cast<EffectLook>(i), {0, 0, 0}, 1, 1);
        // 480 updates make 8 s, by which time each effect must have removed its last particle.
        for (int frame = 0; frame < 60 * 8; ++frame) effects.update(1.0f / 60.0f);
        EXPECT_TRUE(effects.empty()) << "effect " << i << " leaves nothing behind";
    }
}

TEST(ParticleEffects, SameSpawnsDrawTheSameParticles) {
    EffectBench bench;
    ASSERT_TRUE(bench.ok());
    // Each call builds a new ParticleEffects, so equal frames mean that any randomness in it
    // starts from the same point.
    EXPECT_EQ(bench.frameAfter(EffectLook::Fireworks, 1.0f),
              bench.frameAfter(EffectLook::Fireworks, 1.0f));
}

}  // namespace
}  // namespace frontend
