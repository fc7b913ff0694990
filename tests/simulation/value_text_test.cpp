/*
 * Checks how the readout turns a voltage and a current into text, and that showing and hiding it
 * switch its visibility.
 */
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
    // The cases sit on the unit borders: 0.001 is already 1.00m, while 0.0009999 is still 999.90u.
    // The sign does not affect the choice of unit, and a negative zero is shown without a minus.
    const Case cases[] = {
        {4.0, 0.02, "Voltage : 4.00V", "Current : 20.00mA"},
        {0.0, -0.0005, "Voltage : 0.00uV", "Current : -500.00uA"},
        {-2.5, 5e-7, "Voltage : -2.50V", "Current : 0.50uA"},
        {0.0009999, 1.0, "Voltage : 999.90uV", "Current : 1.00A"},
        {0.001, -0.0, "Voltage : 1.00mV", "Current : 0.00uA"},
        {12.0, -3.25, "Voltage : 12.00V", "Current : -3.25A"},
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
