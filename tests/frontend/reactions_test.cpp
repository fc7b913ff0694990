// Components reacting to a solved circuit, as drawn: a blown fan's damage, a burst LED's smoke.
#include <algorithm>

#include <gtest/gtest.h>

#include "app_driver.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"

namespace frontend {
namespace {

using engine::Vec3;
using testing::AppDriver;
using testing::pixelAt;
using testing::Rgb;

class Reactions : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }
    Vec3 block(int x, int y) const { return d.block(x, y); }

    // A 12 V battery joined straight to one component three blocks above it, its positive
    // terminal (right) to the component's left terminal (an LED's anode) by crossed wires.
    void loadTwelveVoltsInto(game::ElementType part) {
        std::vector<game::Command> commands = {
            game::AddElement{block(0, 0), game::ElementType::BATTERY_12V},
            game::AddElement{block(0, 3), part},
            game::Draw{block(1, 0), block(-1, 3)},
            game::Draw{block(1, 3), block(-1, 0)},
        };
        d.app().loadCircuit(game::writeCircuitString(commands));
        d.seconds(1.0);
        ASSERT_EQ(d.session().controller.elementsParent().elements.size(), 2u);
    }
    game::ElementHandle part() { return d.session().controller.elementsParent().elements[1]; }

    // How much of a square of world around a point differs between two frames.
    int changedAround(SDL_Surface* a, SDL_Surface* b, Vec3 centre, float radius) {
        int changed = 0;
        const PixelPoint lo = d.app().worldToWindow(centre + Vec3{-radius, radius, 0});
        const PixelPoint hi = d.app().worldToWindow(centre + Vec3{radius, -radius, 0});
        // Only what is on screen: a rebuilt circuit is framed, so the square may reach past it.
        for (int y = std::max(0, static_cast<int>(lo.y));
             y < std::min(a->h, static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x));
                 x < std::min(a->w, static_cast<int>(hi.x)); ++x) {
                const Rgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
            }
        return changed;
    }
    int brightnessAround(SDL_Surface* s, Vec3 centre, float radius) {
        int sum = 0;
        const PixelPoint lo = d.app().worldToWindow(centre + Vec3{-radius, radius, 0});
        const PixelPoint hi = d.app().worldToWindow(centre + Vec3{radius, -radius, 0});
        // Only what is on screen: a rebuilt circuit is framed, so the square may reach past it.
        for (int y = std::max(0, static_cast<int>(lo.y));
             y < std::min(s->h, static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x));
                 x < std::min(s->w, static_cast<int>(hi.x)); ++x) {
                const Rgb p = pixelAt(s, x, y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    }

    AppDriver d;
};

TEST_F(Reactions, ABlownFanShowsItsDamageAndItsElectricBall) {
    loadTwelveVoltsInto(game::ElementType::FAN_9V);
    const Vec3 hub = block(0, 3) + Vec3{0, 0.85f, 0};
    SurfacePtr atRest = d.draw();
    d.session().toolbox.simulateToggleObject.click();

    bool ballSeen = false;
    for (int frame = 0; frame < 150 && !ballSeen; ++frame) {
        d.frames();
        for (const auto& effect : d.session().effects.effects())
            ballSeen |= effect.effect == game::EFFECT::ELECTRICITY_BALL;
    }
    ASSERT_TRUE(ballSeen) << "12 V across the 30 ohm fan is 4.8 W, over its 3 W";
    SurfacePtr withBall = d.draw();
    EXPECT_GT(changedAround(atRest.get(), withBall.get(), block(0, 3), 2.0f), 200);

    d.seconds(3.0);
    EXPECT_TRUE(d.session().behaviours.fan(part())->blown());
    SurfacePtr damaged = d.draw();
    EXPECT_LT(brightnessAround(damaged.get(), hub, 0.5f),
              brightnessAround(atRest.get(), hub, 0.5f) * 0.7);
}

TEST_F(Reactions, AnOverdrivenLedBurstsIntoSmokeAtOnce) {
    loadTwelveVoltsInto(game::ElementType::LED);
    SurfacePtr atRest = d.draw();
    d.session().toolbox.simulateToggleObject.click();
    d.seconds(0.4);
    EXPECT_TRUE(d.session().behaviours.led(part())->burst());
    ASSERT_FALSE(d.session().effects.effects().empty());
    EXPECT_EQ(d.session().effects.effects().front().effect, game::EFFECT::EXPLOSION_SMOKE_TEXT);
    SurfacePtr smoke = d.draw();
    EXPECT_GT(changedAround(atRest.get(), smoke.get(), block(0, 3) + Vec3{0, 1, 0}, 2.0f), 200);
}

}  // namespace
}  // namespace frontend
