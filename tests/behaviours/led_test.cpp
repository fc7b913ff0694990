/*
 * Checks when a LED lights, bursts or stays dark, and when a plain diode burns. The LED compares
 * its core's voltage with the window of its type: inside it, refreshLED() starts waiting for an
 * electron, above it the LED bursts at once, and below it nothing happens. The wait advances with
 * the scene, so tests step it before reading lit().
 */
#include "game/behaviours/diode_led.h"
#include "game/behaviours/diode_normal.h"
#include "game/cores/diode_core.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

using testing::BehaviourFixture;

// The last two values are the window, 1.8 V to 2.2 V; the tests pick 2.0, 2.5 and 1.0 V to fall
// inside, above and below it.
LedType redWindow() {
    return {{1, 0, 0, 1}, "redLed", std::nullopt, 1.8f, 2.2f};
}

struct LedTest : BehaviourFixture {
    DiodeCore core{owner, nets};
    DiodeLed led{context, host, core};

    void SetUp() override {
        BehaviourFixture::SetUp();
        core.isLED = true;
        // The LED is attached before the type is set, so that the colour and the voltage text can
        // reach it and the host.
        core.led = &led;
        core.setLedType(redWindow());
        led.start();
    }
};

TEST_F(LedTest, TakesItsColourAndShowsItsMaximumVoltage) {
    EXPECT_EQ(host.valueText, "2.2v");
    EXPECT_EQ(host.defaultColor, (engine::Color{1, 0, 0, 1}));
    LedType blue{{0, 0, 1, 1}, "blueLed", std::nullopt, 2.5f, 3.5f};
    core.setLedType(blue);
    EXPECT_EQ(host.valueText, "3.5v");
    EXPECT_EQ(led.light2D.color, blue.color);
    EXPECT_EQ(core.modelName(), "blueLed");
}

struct PlainDiodeTest : BehaviourFixture {};

TEST_F(LedTest, InsideTheWindowLightsWhenTheFirstElectronArrives) {
    core.voltage = 2.0;
    EXPECT_TRUE(core.insideLedWindow());
    // True means the voltage fits, not that the LED is lit; two seconds without an electron leave
    // it dark.
    EXPECT_TRUE(led.refreshLED());
    scene.advanceSeconds(2.0);
    EXPECT_FALSE(led.lit());
    electronAt(host.at);
    scene.step();
    EXPECT_TRUE(led.lit());
    EXPECT_FALSE(led.burst());
}

TEST_F(LedTest, AboveTheWindowBurstsAtOnceBelowItStaysDark) {
    core.voltage = 2.5;
    EXPECT_FALSE(led.refreshLED());
    EXPECT_FALSE(core.insideLedWindow());
    EXPECT_TRUE(led.burst());
    EXPECT_EQ(spawned(), (std::vector<EFFECT>{EFFECT::EXPLOSION_SMOKE_TEXT}));
    EXPECT_EQ(effects.effects().front().position, host.at);
    led.resetAnimation();
    EXPECT_FALSE(led.burst());

    core.voltage = 1.0;
    // The electron is present here, so only the low voltage keeps the LED dark.
    electronAt(host.at);
    EXPECT_FALSE(led.refreshLED());
    scene.step();
    EXPECT_FALSE(led.lit());
}

TEST_F(LedTest, NoElectronWithinFiveSecondsLightsItThen) {
    core.voltage = 2.0;
    led.refreshLED();
    scene.advanceSeconds(4.9);
    EXPECT_FALSE(led.lit());
    // The total is now 5.1 s. Running out of time lights the LED instead of giving up, and the
    // wait is removed.
    scene.advanceSeconds(0.2);
    EXPECT_EQ(led.pendingDetections(), 0u);
    EXPECT_TRUE(led.lit());
}

TEST_F(LedTest, AnEndedRunNeverLightsLate) {
    core.voltage = 2.0;
    led.refreshLED();
    scene.step();
    // Ending the run cancels the wait, so an electron arriving afterwards finds nothing left to
    // light.
    run.endRun();
    electronAt(host.at);
    scene.advanceFrames(3);
    EXPECT_FALSE(led.lit());
    EXPECT_EQ(led.pendingDetections(), 0u);
}

TEST_F(LedTest, DamagedPictureFadesInOverOneSecond) {
    led.activateDamagedSprite(true);
    EXPECT_EQ(led.damagedSprite.color.a, 0.0f);
    scene.advanceSeconds(0.5);
    EXPECT_NEAR(led.damagedSprite.color.a, 0.5f, 0.05f);
    // At 1.1 s in total the fade is over, and the alpha stops at exactly 1 instead of
    // overshooting.
    scene.advanceSeconds(0.6);
    EXPECT_EQ(led.damagedSprite.color.a, 1.0f);
}

TEST_F(PlainDiodeTest, PlainDiodeBurnsWhenItsCoreSeesTooMuchCurrent) {
    DiodeCore core{owner, nets};
    DiodeNormal diode{context, host};
    diode.burnEffect = EFFECT::HIT_ELECTRIC_AIR;
    core.simulationCommons = &diode;
    DCSweep sweep("100", "100", 9, 9, 1);
    core.setDCExports(sweep);
    // Values are ordered current first, then voltage. A current of 0.5 leaves the diode whole and
    // 1.2 burns it.
    const double currentThenVoltage[] = {0.5, 0.8};
    sweep.reportPoint(9, currentThenVoltage);
    core.refreshExports();
    EXPECT_FALSE(diode.burnt());

    const double overdriven[] = {1.2, 0.9};
    sweep.reportPoint(9, overdriven);
    core.refreshExports();
    EXPECT_TRUE(diode.burnt());
    EXPECT_EQ(spawned(), (std::vector<EFFECT>{EFFECT::HIT_ELECTRIC_AIR}));
    core.resetAnimations();
    EXPECT_FALSE(diode.burnt());
}

}  // namespace
}  // namespace game
