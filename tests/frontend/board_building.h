#pragma once
// Building a circuit the way a player does: the add tool, a part and a click on the board; the
// wire tool and a drag between two blocks.
#include <gtest/gtest.h>

#include <string>

#include "app_driver.h"

namespace frontend::testing {

inline void placeComponent(AppDriver& d, const char* component, int x, int y) {
    ASSERT_TRUE(d.click("tool.addElement"));  // opens the picker, or brings it back
    d.seconds(0.3);
    ASSERT_TRUE(d.click(std::string("component.") + component));
    d.seconds(0.3);
    d.clickOnBoard(d.block(x, y));
}

inline void drawWire(AppDriver& d, int x0, int y0, int x1, int y1) {
    if (!d.session().toolbox.isLineDraw()) {
        ASSERT_TRUE(d.click("tool.lineDraw"));
    }
    d.dragOnBoard(d.block(x0, y0), d.block(x1, y1));
}

// A 9 V battery, a 220 Ω resistor above it and an LED above that, in one loop.
inline void buildLedLoop(AppDriver& d) {
    placeComponent(d, "BATTERY_9V", 0, 0);
    placeComponent(d, "RESISTOR", 0, 3);
    placeComponent(d, "LED", 0, 6);
    drawWire(d, 1, 0, 1, 3);
    drawWire(d, -1, 3, -1, 6);
    drawWire(d, 1, 6, 3, 6);
    drawWire(d, 3, 6, 3, -2);
    drawWire(d, 3, -2, -1, -2);
    drawWire(d, -1, -2, -1, 0);
}

}  // namespace frontend::testing
