/*
 * Pins down how window points, device pixels and world positions map to each other, and which way
 * y runs in each. Window points and pixels count y downwards, while the camera's screen positions
 * and the world count it upwards.
 */
#include "frontend/screen_transform.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(ScreenTransform, HighDpiWindowPointsBecomeDevicePixelsWithYUp) {
    ScreenTransform t;
    t.resize(640, 360, 1280, 720);  // a 2x display
    const engine::Vec3 screen = t.windowToScreen(100, 50);
    EXPECT_FLOAT_EQ(screen.x, 200);
    // Doubled, the point is 200 across and 100 down, which is 720 - 100 = 620 up from the bottom
    // edge.
    EXPECT_FLOAT_EQ(screen.y, 720 - 100);
    EXPECT_FLOAT_EQ(t.uiScale(), 1.0f);
}

TEST(ScreenTransform, WorldRoundTripsThroughPixelsAndMatchesThePointerPath) {
    ScreenTransform t;
    t.resize(640, 360, 1280, 720);
    engine::OrthoCamera camera;
    camera.position = {50, 40, -10};
    camera.orthographicSize = 10;
    camera.screenWidth = 1280;
    camera.screenHeight = 720;

    const PixelPoint centre = t.worldToPixels(camera, {50, 40, 0});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    const PixelPoint above = t.worldToPixels(camera, {50, 45, 0});
    EXPECT_LT(above.y, centre.y) << "world y up is screen y down";

    // A click at window point (320, 90) and the pixel it lands on name the same world point.
    const engine::Vec3 viaPointer = camera.screenToWorld(t.windowToScreen(320, 90));
    const engine::Vec3 viaPixels = t.pixelsToWorld(camera, t.windowToPixels(320, 90));
    EXPECT_NEAR(viaPointer.x, viaPixels.x, 1e-4);
    EXPECT_NEAR(viaPointer.y, viaPixels.y, 1e-4);
    // The click lands on pixel (640, 180). Half the height, 360 pixels, spans 10 world units, so
    // 180 pixels above the centre is 5 units: 40 + 5 = 45.
    EXPECT_NEAR(viaPixels.x, 50, 1e-4);
    EXPECT_NEAR(viaPixels.y, 45, 1e-4);
}

}  // namespace
}  // namespace frontend
