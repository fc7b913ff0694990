/*
 * Drives a fan with voltage and current pairs and checks its spin, its failure and its return to
 * rest. The fixture starts the fan after the shared setup, and a reset puts it back at rest
 * between readings.
 */
#include "game/behaviours/fan.h"

#include "behaviour_fixture.h"

namespace game {
namespace {

struct FanTest : testing::BehaviourFixture {
    Fan fan{context, host};
    void SetUp() override {
        BehaviourFixture::SetUp();
        fan.start();
    }
};

TEST_F(FanTest, SpeedFollowsPower) {
    struct Case {
        float volts, amps, angularVelocity;
    };
    // Speed grows with power at about 523.6 per watt, so 2 W gives 1047.2. The middle case has
    // 0.075 W, which would give about 39.3, so the minimum of 40 applies.
    const Case cases[] = {
        {9.0f, 0.3f, -1413.7167f},   // 2.7 W, clockwise
        {1.5f, 0.05f, 40.0f},        // below the minimum spin: counter-clockwise
        {-4.0f, -0.5f, 1047.1976f},  // reversed polarity, 2 W
    };
    for (const Case& c : cases) {
        fan.react(c.volts, c.amps);
        EXPECT_NEAR(fan.angularVelocity(), c.angularVelocity, 0.01f)
            << c.volts << " V " << c.amps << " A";
        fan.resetAnimation();
    }
}

TEST_F(FanTest, OverPowerBlowsUpInsteadOfTurning) {
    // This is 3.6 W, where the 2.7 W of the speed test still turns the blade.
    fan.react(9.0f, 0.4f);
    EXPECT_TRUE(fan.blown());
    EXPECT_EQ(fan.angularVelocity(), 0.0f);
    EXPECT_EQ(spawned(), (std::vector<EFFECT>{EFFECT::ELECTRICITY_BALL}));
}

TEST_F(FanTest, StopReturnsTheBladeToItsInitialRotation) {
    fan.react(9.0f, 0.3f);
    scene.advanceSeconds(0.5);
    EXPECT_NE(fan.bladeRotation(), 0.0f);
    fan.resetAnimation();
    EXPECT_EQ(fan.bladeRotation(), 0.0f);
    EXPECT_EQ(fan.angularVelocity(), 0.0f);
    EXPECT_FALSE(fan.blown());
    EXPECT_TRUE(Fan::canBeActivated(1, 1));
    EXPECT_FALSE(Fan::canBeActivated(9, 0));
}

}  // namespace
}  // namespace game
