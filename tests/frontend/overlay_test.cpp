/*
 * Checks the overlays drawn over the board, the notification panel and the loading ring, by
 * comparing captured frames. A test takes a picture of the plain board, switches an overlay on
 * through the session, runs frames and counts the pixels that changed. A frame has to run between
 * a change and its capture for the picture to show it.
 */
#include <gtest/gtest.h>

#include "app_driver.h"
#include "frontend/game_app.h"
#include "frontend/overlay_painter.h"
#include "headless.h"

namespace frontend {
namespace {

using testing::pixelAt;
using testing::Rgb;

// Sums the channels into one value from 0 to 765, so frames can be compared by a single number.
int brightness(Rgb p) {
    return p.r + p.g + p.b;
}

// The radius is a whole number: 500 / 5 gives 100, while 505 / 10 gives 50 with the half dropped.
TEST(Overlays, LoadingRingIsAFifthOfTheWindowHighOrATenthWhenCompact) {
    EXPECT_EQ(loadingRingRadius(game::RingLayout::Standard, 500), 100);
    EXPECT_EQ(loadingRingRadius(game::RingLayout::Compact, 505), 50);
}

TEST(Overlays, NotificationShowsAtFullStrengthThenFadesAway) {
    testing::AppDriver driver({640, 360});
    ASSERT_TRUE(driver.ok());
    GameApp& app = driver.app();
    app.frame(engine::Scene::kDefaultFrameTime);
    SurfacePtr before = app.capture();
    app.session().notifications.displayWarningMessage("Short Circuit Alert!",
                                                      game::NotifyTime::SHORT);
    app.frame(engine::Scene::kDefaultFrameTime);
    SurfacePtr shown = app.capture();
    // The panel's text sits in the top middle of the window.
    int changed = 0;
    // Only pixels brighter by more than 60 of 765 count, so faint differences in the region are
    // ignored.
    for (int y = 60; y < 110; ++y)
        for (int x = 220; x < 420; ++x)
            changed += brightness(pixelAt(shown.get(), x, y)) >
                       brightness(pixelAt(before.get(), x, y)) + 60;
    EXPECT_GT(changed, 100);

    for (int i = 0; i < 130; ++i) app.frame(engine::Scene::kDefaultFrameTime);
    SurfacePtr gone = app.capture();
    // Here a difference of any size counts, so the region must match the first picture exactly
    // once the panel has faded.
    int still = 0;
    for (int y = 60; y < 110; ++y)
        for (int x = 220; x < 420; ++x)
            still +=
                brightness(pixelAt(gone.get(), x, y)) != brightness(pixelAt(before.get(), x, y));
    EXPECT_EQ(still, 0) << "a SHORT notification is gone after 2 s";
}

TEST(Overlays, LoadingDimsTheBoardAndTurnsItsRing) {
    testing::AppDriver driver({640, 360});
    ASSERT_TRUE(driver.ok());
    GameApp& app = driver.app();
    app.frame(engine::Scene::kDefaultFrameTime);
    SurfacePtr board = app.capture();
    app.session().loading.showLoading();
    app.frame(engine::Scene::kDefaultFrameTime);
    SurfacePtr first = app.capture();
    // The corner pixel lies far from the ring in the middle, so a darker value there comes from
    // the dimming.
    EXPECT_LT(brightness(pixelAt(first.get(), 10, 10)), brightness(pixelAt(board.get(), 10, 10)));
    const double before = app.scene().clock().time();
    app.frame(engine::Scene::kDefaultFrameTime);
    EXPECT_GT(app.scene().clock().time() - before, 2 * engine::Scene::kDefaultFrameTime)
        << "while loading, several frames run per displayed frame";
    SurfacePtr later = app.capture();
    // Both pictures are taken while loading is on, so the comparison is not between a dimmed and a
    // plain board. Every second pixel in each direction is enough to notice the ring's movement.
    int moved = 0;
    for (int y = 0; y < 360; y += 2)
        for (int x = 0; x < 640; x += 2)
            moved +=
                brightness(pixelAt(first.get(), x, y)) != brightness(pixelAt(later.get(), x, y));
    EXPECT_GT(moved, 20) << "the ring turned";
    app.session().loading.hideLoading();
}

}  // namespace
}  // namespace frontend
