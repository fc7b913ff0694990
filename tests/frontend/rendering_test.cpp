/*
 * Checks drawn results at two levels: a whole app run by script until it writes a PNG, and the
 * text helpers on a bare headless renderer. The app tests judge the returned error string, where
 * empty means success, and the first also decodes the file. The text tests build a TextCache after
 * the renderer handle, so the cache is destroyed first. Those that measure or draw glyphs need
 * DejaVu Sans at its absolute path and stop early without it.
 */
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "app_driver.h"
#include "frontend/dialog_frame.h"
#include "frontend/game_app.h"
#include "frontend/palette.h"
#include "headless.h"

namespace frontend {
namespace {

using testing::openHeadless;
using testing::pixelAt;

TEST(Rendering, ScriptedRunWritesAScreenshotOfTheBoard) {
    testing::AppDriver driver({320, 200});
    ASSERT_TRUE(driver.ok());
    GameApp& app = driver.app();
    const auto path =
        std::filesystem::temp_directory_path() / "voltwork-frontend-test" / "board.png";
    // A picture left by an earlier run would let the checks below pass even if nothing was
    // written.
    std::filesystem::remove(path);
    ASSERT_EQ(app.runScripted({{}, 0.5, path}).error, "");
    EXPECT_GE(app.scene().clock().time(), 0.5 - 1e-9);

    SurfacePtr png(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 200);
}

TEST(Rendering, ScreenshotToAnUnwritablePlaceIsAnErrorNotACrash) {
    testing::AppDriver driver({128, 128});
    ASSERT_TRUE(driver.ok());
    GameApp& app = driver.app();
    // /proc refuses new directories even to root, so the write fails whoever runs the test.
    EXPECT_NE(app.runScripted({{}, 0, std::filesystem::path("/proc/no-such-dir/x.png")}).error, "");
}

TEST(Rendering, TextCacheDrawsOhmAndMicroAndReusesTextures) {
    auto sdl = openHeadless({128, 64});
    ASSERT_TRUE(sdl);
    TextCache text(sdl->renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(text.fontAvailable());
    const TextTexture& first = text.get("4.7kΩ 20µA", 20);
    EXPECT_GT(first.width, 40);
    // Equal pointers show that the same text at the same size was not rendered twice.
    EXPECT_EQ(text.get("4.7kΩ 20µA", 20).texture, first.texture);
    EXPECT_EQ(text.size(), 1u);

    // On a black ground, only glyph pixels can pass the red threshold counted below.
    SDL_SetRenderDrawColor(sdl->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(sdl->renderer());
    text.draw("Ω", 40, 10, 5, palette::kWhite);
    SurfacePtr frame = readFrame(sdl->renderer());
    ASSERT_TRUE(frame);
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) lit += pixelAt(frame.get(), x, y).r > 200;
    EXPECT_GT(lit, 40) << "the omega glyph was drawn";
}

// Long names are cut at a whole character with an ellipsis; a number keeps its unit on its line.
TEST(Rendering, TextsFitTheirWidthWithoutSplittingWhatBelongsTogether) {
    auto sdl = openHeadless({128, 64});
    ASSERT_TRUE(sdl);
    TextCache text(sdl->renderer(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(text.fontAvailable());
    EXPECT_EQ(fitText(text, "lamp", 16, 200), "lamp");
    const std::string longName = "éclairage du salon avec trois lampes et un ventilateur";
    const std::string cut = fitText(text, longName, 16, 120);
    ASSERT_TRUE(cut.ends_with("\u2026")) << cut;
    EXPECT_LE(text.get(cut, 16).width, 120);
    // The ellipsis takes three bytes in UTF-8, so dropping three leaves just the kept start of the
    // name.
    EXPECT_TRUE(longName.starts_with(cut.substr(0, cut.size() - 3)));
    EXPECT_EQ(fitText(text, "éé", 16, 1), "\u2026") << "nothing fits but the ellipsis";

    const std::string sentence = "The fan takes 29.9 W, more than its 3 W.";
    // Several widths move the line breaks to different words, giving each number a chance to be
    // parted from its unit.
    for (float width : {60.0f, 90.0f, 120.0f, 150.0f, 200.0f}) {
        for (const std::string& line : wrapText(text, sentence, 16, width)) {
            EXPECT_FALSE(line.starts_with("W")) << width << ": " << line;
            EXPECT_FALSE(line.ends_with("29.9") || line.ends_with(" 3")) << width << ": " << line;
        }
    }
}

TEST(Rendering, MissingFontDrawsNothingAndSaysSo) {
    auto sdl = openHeadless({64, 64});
    ASSERT_TRUE(sdl);
    TextCache text(sdl->renderer(), "/no/such/font.ttf");
    EXPECT_FALSE(text.fontAvailable());
    EXPECT_EQ(text.get("hello", 16).texture, nullptr);
}

}  // namespace
}  // namespace frontend
