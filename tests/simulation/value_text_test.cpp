#include "game/simulation/value_text.h"

#include <gtest/gtest.h>

#include "engine/app_log.h"

namespace game {
namespace {

TEST(ValueText, UnitFollowsTheMagnitudeAndTheNumberKeepsItsSign) {
    struct Case {
        double voltage, current;
        const char* vText;
        const char* iText;
    };
    const Case cases[] = {
        {4.0, 0.02, "Voltage: 4.00 V", "Current: 20.00 mA"},
        {0.0, -0.0005, "Voltage: 0.00 µV", "Current: -500.00 µA"},
        {-2.5, 5e-7, "Voltage: -2.50 V", "Current: 0.50 µA"},
        {0.0009999, 1.0, "Voltage: 999.90 µV", "Current: 1.00 A"},
        {0.001, -0.0, "Voltage: 1.00 mV", "Current: 0.00 µA"},
        {12.0, -3.25, "Voltage: 12.00 V", "Current: -3.25 A"},
        // Rounded to zero from below: no minus sign on a zero.
        {-0.004, -4e-9, "Voltage: -4.00 mV", "Current: 0.00 µA"},
        {-4e-9, 0, "Voltage: 0.00 µV", "Current: 0.00 µA"},
        // Past what digits can say, a cap with its unit apart, as every reading has.
        {5000, -2000, "Voltage: over 1,000 V", "Current: below -1,000 A"},
    };
    engine::AppLog::setEnabled(false);
    ValueText readout;
    for (const Case& c : cases) {
        readout.show(c.voltage, c.current);
        EXPECT_TRUE(readout.visible);
        EXPECT_EQ(readout.vText, c.vText);
        EXPECT_EQ(readout.iText, c.iText);
    }
    readout.hide();
    EXPECT_FALSE(readout.visible);
    engine::AppLog::setEnabled(true);
}

}  // namespace
}  // namespace game
