/*
 * Tests the LED and the plain diode as pictures driven by their cores. For the LED, the core holds
 * the type and its voltage window and passes colour and label on to the behaviour, which shows
 * them through the host. The lit, burst and burnt states are set by direct calls here, so no
 * circuit is solved.
 */
#include "game/behaviours/diode_led.h"
#include "game/behaviours/diode_normal.h"
#include "game/cores/diode_core.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

using testing::BehaviourFixture;

LedType redWindow() {
    return {{1, 0, 0, 1}, "redLed", std::nullopt, 1.8f, 2.2f};
}

struct LedTest : BehaviourFixture {
    DiodeCore core{owner, nets};
    DiodeLed led{context, host, core};

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The LED is attached before the type is set, because setLedType reaches the LED's light
        // through the core.
        core.isLED = true;
        core.led = &led;
        core.setLedType(redWindow());
        led.start();
    }
};

TEST_F(LedTest, TakesItsColourAndShowsItsMaximumVoltage) {
    EXPECT_EQ(host.valueText, "2.2 V");
    EXPECT_EQ(host.defaultColor, (engine::Color{1, 0, 0, 1}));
    LedType blue{{0, 0, 1, 1}, "blueLed", std::nullopt, 2.5f, 3.5f};
    core.setLedType(blue);
    EXPECT_EQ(host.valueText, "3.5 V");
    EXPECT_EQ(led.light2D.color, blue.color);
    EXPECT_EQ(core.modelName(), "blueLed");
}

// A fixture type of its own keeps the LED and its core out of the plain diode's test.
struct PlainDiodeTest : BehaviourFixture {};

TEST_F(LedTest, LightsOrBurstsInSmokeWhenToldAndRestsAgainOnReset) {
    // The window is 1.8 to 2.2 V: 2.0 falls inside, 2.5 above and 1.0 below.
    EXPECT_TRUE(core.insideLedWindowAt(2.0));
    EXPECT_FALSE(core.insideLedWindowAt(2.5));
    EXPECT_FALSE(core.insideLedWindowAt(1.0));
    led.showLit();
    EXPECT_TRUE(led.lit());
    led.resetAnimation();
    EXPECT_FALSE(led.lit());

    led.showBurst();
    EXPECT_TRUE(led.burst());
    EXPECT_FALSE(led.lit());
    EXPECT_EQ(spawned(), (std::vector<EFFECT>{EFFECT::EXPLOSION_SMOKE_TEXT}));
    EXPECT_EQ(effects.effects().front().position, host.at);
    led.resetAnimation();
    EXPECT_FALSE(led.burst());
}

TEST_F(LedTest, DamagedPictureFadesInOverOneSecond) {
    led.activateDamagedSprite(true);
    EXPECT_EQ(led.damagedSprite.color.a, 0.0f);
    scene.advanceSeconds(0.5);
    EXPECT_NEAR(led.damagedSprite.color.a, 0.5f, 0.05f);
    // This brings the total to 1.1 s, past the end of the fade, so alpha can be compared exactly
    // with 1.
    scene.advanceSeconds(0.6);
    EXPECT_EQ(led.damagedSprite.color.a, 1.0f);
}

TEST_F(PlainDiodeTest, BurnShowsItsEffectAndDamageUntilTheCoreResets) {
    DiodeCore core{owner, nets};
    DiodeNormal diode{context, host};
    diode.burnEffect = EFFECT::HIT_ELECTRIC_AIR;
    core.simulationCommons = &diode;
    diode.triggerDefaultBurnAnimation();
    EXPECT_TRUE(diode.burnt());
    EXPECT_EQ(spawned(), (std::vector<EFFECT>{EFFECT::HIT_ELECTRIC_AIR}));
    // The reset is asked of the core and reaches the diode through simulationCommons.
    core.resetAnimations();
    EXPECT_FALSE(diode.burnt());
}

}  // namespace
}  // namespace game
