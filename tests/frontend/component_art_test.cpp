#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "frontend/colour_vision.h"
#include "frontend/component_art.h"
#include "frontend/component_look.h"
#include "frontend/palette.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"
#include "game/menus/led_colours.h"
#include "game/session/game_session.h"
#include "headless.h"

namespace frontend {
namespace {

using testing::openHeadless;
using testing::pixelAt;
using testing::Rgb;

// Draws components on a plain background, one cell = 40 pixels, and reads the frame back.
class ArtBench {
  public:
    ArtBench() : sdl_(openHeadless({480, 240})), text_(sdl_ ? sdl_->renderer() : nullptr, kFont) {
        transform_.resize(480, 240, 480, 240);
        camera_.position = {0, 0, -10};
        camera_.orthographicSize = 3;  // 6 units over 240 pixels
        camera_.screenWidth = 480;
        camera_.screenHeight = 240;
    }
    bool ok() const { return sdl_ != nullptr; }
    void zoomTo(float pixelsPerCell) { camera_.orthographicSize = 120.0f / pixelsPerCell; }

    SurfacePtr draw(const std::vector<std::pair<game::ElementType, ComponentLook>>& parts,
                    int quarterTurns = 0, SDL_Color background = {20, 20, 24, 255},
                    bool withLabels = true) {
        SDL_Renderer* r = sdl_->renderer();
        SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
        SDL_RenderClear(r);
        GeometryBatch batch(r);
        SpriteCache sprites(r);
        labels.clear();
        DrawTarget target{batch, sprites, transform_, camera_, labels};
        float x = -4.5f;
        for (const auto& [type, look] : parts) {
            ElementCanvas canvas(target, {x, -0.5f, 0}, quarterTurns, 1.0f);
            drawComponent(canvas, type, look);
            x += 3.0f;
        }
        batch.flush();
        if (withLabels) {
            for (const QueuedLabel& l : labels) {
                const SDL_Rect box = labelBox(l);
                text_.draw(l.text, l.pixelSize, static_cast<float>(box.x),
                           static_cast<float>(box.y), l.color, TextAlign::Left);
            }
        }
        return readFrame(r);
    }

    // The pixels a queued label covers once drawn, hung from its point.
    SDL_Rect labelBox(const QueuedLabel& label) {
        const TextTexture& t = text_.get(label.text, label.pixelSize);
        return {static_cast<int>(label.center.x - static_cast<float>(t.width) * label.alignX),
                static_cast<int>(label.center.y) - t.height / 2, t.width, t.height};
    }
    std::vector<QueuedLabel> labels;  // of the last draw

    // Pixel of world point (x, y).
    Rgb at(SDL_Surface* s, float x, float y) const {
        const PixelPoint p = transform_.worldToPixels(camera_, {x, y, 0});
        return pixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
    }

  private:
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::unique_ptr<SdlContext> sdl_;
    TextCache text_;
    ScreenTransform transform_;
    engine::OrthoCamera camera_;
};

TEST(ComponentArt, LitLedShowsItsColourAndGlowsBeyondItsBody) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook dark;
    dark.tint = {0.1f, 0.9f, 0.2f, 1};
    ComponentLook lit = dark;
    lit.glow = 1;
    SurfacePtr frame = bench.draw({{game::ElementType::LED, dark}, {game::ElementType::LED, lit}});
    ASSERT_TRUE(frame);
    const Rgb darkBody = bench.at(frame.get(), -4.5f + 0.15f, -0.5f);
    const Rgb litBody = bench.at(frame.get(), -1.5f + 0.15f, -0.5f);
    EXPECT_GT(litBody.g, litBody.r + 80) << "drawn in its green";
    EXPECT_GT(litBody.g, darkBody.g + 40) << "brighter when lit";
    // A block and a half from the centre there is no body, only the light.
    const Rgb darkHalo = bench.at(frame.get(), -4.5f, 0.7f);
    const Rgb litHalo = bench.at(frame.get(), -1.5f, 0.7f);
    EXPECT_GT(litHalo.g, darkHalo.g + 15);
}

// The menu's five LEDs as drawn, lit and dark: each body must stay apart from the others for
// normal eyes and for every common colour-vision deficiency (the light around a lit LED must not
// wash its body into its neighbour's colour).
TEST(ComponentArt, TheFiveLedBodiesStayApartLitAndDarkForEveryColourVision) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    const auto asColor = [](Rgb p) {
        return engine::Color{static_cast<float>(p.r) / 255, static_cast<float>(p.g) / 255,
                             static_cast<float>(p.b) / 255, 1};
    };
    const std::vector<game::LedType> leds = game::defaultLedTypes();
    for (const float glow : {1.0f, 0.0f}) {
        std::vector<engine::Color> bodies;
        for (const game::LedType& led : leds) {
            ComponentLook look;
            look.tint = led.color;
            look.glow = glow;
            SurfacePtr frame =
                bench.draw({{game::ElementType::LED, look}}, 0, toSdl(palette::kBoard));
            ASSERT_TRUE(frame);
            // Inside the body, clear of its highlight and of the lit ring.
            bodies.push_back(asColor(bench.at(frame.get(), -4.5f + 0.15f, -0.5f - 0.1f)));
        }
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = i + 1; j < bodies.size(); ++j) {
                const std::string pair =
                    leds[i].diodeName + "/" + leds[j].diodeName + (glow > 0 ? " lit" : " dark");
                EXPECT_GT(deltaE2000(labOf(bodies[i]), labOf(bodies[j])), 10) << pair;
                for (const DichromacyName& d : kDichromacies)
                    EXPECT_GT(deltaE2000(labOf(simulate(d.kind, bodies[i])),
                                         labOf(simulate(d.kind, bodies[j]))),
                              10)
                        << pair << " " << d.name;
            }
        }
    }
}

TEST(ComponentArt, DamageDarkensThePictureAsItFadesIn) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook whole, damaged;
    damaged.damageAlpha = 1;
    SurfacePtr frame =
        bench.draw({{game::ElementType::FAN_9V, whole}, {game::ElementType::FAN_9V, damaged}});
    ASSERT_TRUE(frame);
    auto brightness = [&](float x0) {
        int sum = 0;
        for (float y = -0.3f; y < 1.2f; y += 0.1f)
            for (float x = -0.7f; x < 0.7f; x += 0.1f) {
                const Rgb p = bench.at(frame.get(), x0 + x, -0.5f + y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    };
    EXPECT_LT(brightness(-1.5f), brightness(-4.5f) * 0.7);
}

TEST(ComponentArt, FanBladeTurnsWithItsAngleAndSwitchShowsItsLever) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook still, turned, leverLeft, leverRight;
    turned.bladeDegrees = 60;  // a sixth of a turn moves each of three blades into a gap
    leverRight.leftLeverAlpha = 0;
    leverRight.rightLeverAlpha = 1;
    SurfacePtr frame = bench.draw({{game::ElementType::FAN_9V, still},
                                   {game::ElementType::FAN_9V, turned},
                                   {game::ElementType::SLIDE_SWITCH, leverLeft},
                                   {game::ElementType::SLIDE_SWITCH, leverRight}});
    ASSERT_TRUE(frame);
    // Along +x from the hub, blade 0 at rest; after 60 degrees a gap.
    const Rgb bladeAtRest = bench.at(frame.get(), -4.5f + 0.55f, -0.5f + 0.85f);
    const Rgb gapTurned = bench.at(frame.get(), -1.5f + 0.55f, -0.5f + 0.85f);
    EXPECT_GT(bladeAtRest.b, 180);
    EXPECT_LT(gapTurned.b, 120);

    const Rgb leftOfFirst = bench.at(frame.get(), 1.5f - 0.3f, -0.5f + 0.17f);
    const Rgb rightOfFirst = bench.at(frame.get(), 1.5f + 0.3f, -0.5f + 0.17f);
    const Rgb leftOfSecond = bench.at(frame.get(), 4.5f - 0.3f, -0.5f + 0.17f);
    const Rgb rightOfSecond = bench.at(frame.get(), 4.5f + 0.3f, -0.5f + 0.17f);
    EXPECT_GT(leftOfFirst.r, 200);
    EXPECT_LT(rightOfFirst.r, 60);
    EXPECT_LT(leftOfSecond.r, 60);
    EXPECT_GT(rightOfSecond.r, 200);
}

// The player reads the switch by its lit contact: it must be the one the base is joined to,
// whichever side the lever picture stands on.
TEST(ComponentArt, SwitchLightsTheContactItsBaseIsJoinedTo) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    game::GameSession session;
    game::ElementsParent& elements = session.controller.elementsParent();
    session.controller.model().apply(
        game::AddElement{{10.5f, 10.5f, 0}, game::ElementType::SLIDE_SWITCH});
    ASSERT_EQ(elements.elements.size(), 1u);
    const game::Element& e = *session.controller.board().element(elements.elements.front());
    game::Switch* flipper = session.behaviours.slideSwitch(e.handle());
    ASSERT_TRUE(flipper);
    const auto& core = dynamic_cast<const game::ResistorCore&>(*e.coreElement);
    for (int flip = 0; flip < 2; ++flip) {
        const bool joinedLeft = core.nodeB == e.endNodes[1];  // terminals: base, left, right
        SurfacePtr frame =
            bench.draw({{game::ElementType::SLIDE_SWITCH, componentLookOf(e, session.behaviours)}});
        ASSERT_TRUE(frame);
        const Rgb left = bench.at(frame.get(), -4.5f - 0.62f, -0.65f);
        const Rgb right = bench.at(frame.get(), -4.5f + 0.62f, -0.65f);
        const Rgb joined = joinedLeft ? left : right;
        const Rgb open = joinedLeft ? right : left;
        EXPECT_GT(joined.g, 200) << flip;
        EXPECT_LT(joined.r, 150) << flip;
        EXPECT_GT(open.r, 150) << flip;
        // The lever stands on the joined side too.
        const Rgb lever = bench.at(frame.get(), -4.5f + (joinedLeft ? -0.3f : 0.3f), -0.5f + 0.17f);
        EXPECT_GT(lever.r, 200) << flip;
        flipper->toggleSwitch();
    }
}

// An LED shines as brightly as its current says: nothing below a milliampere, faint from there,
// full at its rated 20 mA; 3.3 mA and 32 mA no longer look alike.
TEST(ComponentArt, AnLedsBrightnessFollowsItsCurrent) {
    EXPECT_EQ(ledBrightness(0), 0);
    EXPECT_EQ(ledBrightness(0.0007), 0);
    EXPECT_FLOAT_EQ(ledBrightness(0.001), 0.2f);
    EXPECT_FLOAT_EQ(ledBrightness(-0.02), 1);
    EXPECT_FLOAT_EQ(ledBrightness(0.032), 1);
    EXPECT_LT(ledBrightness(0.0033), 0.6f);
    EXPECT_GT(ledBrightness(0.0033), ledBrightness(0.0015));
    EXPECT_GT(ledBrightness(0.015), ledBrightness(0.0033));
    EXPECT_EQ(ledBrightness(std::nan("")), 0);
    EXPECT_EQ(knobTurnFor(10), 0);
    EXPECT_FLOAT_EQ(knobTurnFor(10000), 0.6f);
    EXPECT_EQ(knobTurnFor(1e7), 1);
}

// A circuit saved before the LED colours were tuned carries the old colour in its record; the
// LED is drawn in its model's colour all the same.
TEST(ComponentArt, AnLedIsDrawnInItsModelsColourWhateverItsRecordSays) {
    game::GameSession session;
    game::ElementsParent& elements = session.controller.elementsParent();
    session.controller.model().apply(game::AddElement{{10.5f, 10.5f, 0}, game::ElementType::LED});
    const game::Element& e = *session.controller.board().element(elements.elements.at(0));
    auto& led = dynamic_cast<game::DiodeCore&>(*e.coreElement);
    led.setLedType({{0.1f, 0.95f, 0.25f, 1}, "greenLed", std::nullopt, 3.0f, 3.6f});
    EXPECT_EQ(componentLookOf(e, session.behaviours).tint, game::ledColourOf("greenLed"));
    led.setLedType({{0.3f, 0.2f, 0.1f, 1}, "unknownLed", std::nullopt, 3.0f, 3.6f});
    EXPECT_EQ(componentLookOf(e, session.behaviours).tint, (engine::Color{0.3f, 0.2f, 0.1f, 1}));
}

TEST(ComponentArt, QuarterTurnStandsTheComponentUpright) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook look;
    SurfacePtr frame = bench.draw({{game::ElementType::DIODE_NORMAL, look}}, 1);
    ASSERT_TRUE(frame);
    // Turned a quarter counter-clockwise, the cathode bar (at +x) stands above the root.
    const Rgb bar = bench.at(frame.get(), -4.5f, -0.5f + 0.36f);
    const Rgb besideRoot = bench.at(frame.get(), -4.5f + 0.36f, -0.5f);
    EXPECT_GT(bar.r, 180);
    EXPECT_LT(besideRoot.r, 60);
}

TEST(ComponentArt, DarkPartsStandOutOnTheBoardAndBatteryLabelsLeaveTheirMarksClear) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    const SDL_Color board = toSdl(palette::kBoard);
    const std::vector<std::pair<game::ElementType, ComponentLook>> parts = {
        {game::ElementType::BATTERY_AA, {}},
        {game::ElementType::DIODE_NORMAL, {}},
        {game::ElementType::BATTERY_18650, {}},
        {game::ElementType::BATTERY_12V, {}}};
    SurfacePtr shapes = bench.draw(parts, 0, board, false);
    ASSERT_TRUE(shapes);
    auto contrast = [&](Rgb p) {
        return std::abs(p.r - board.r) + std::abs(p.g - board.g) + std::abs(p.b - board.b);
    };
    EXPECT_GT(contrast(bench.at(shapes.get(), -4.5f - 0.45f, -0.5f + 0.2f)), 60)
        << "the AA battery's body";
    EXPECT_GT(contrast(bench.at(shapes.get(), -1.5f - 0.45f, -0.5f + 0.15f)), 60)
        << "the diode's body";

    // With no core to say it, each battery shows its kind's nominal voltage.
    std::vector<std::string> texts;
    for (const QueuedLabel& label : bench.labels) texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1.5V", "3.7V", "12V"}));

    // No mark, band or cap under a battery's voltage label, where its white text would merge.
    ASSERT_EQ(bench.labels.size(), 3u);
    for (const QueuedLabel& label : bench.labels) {
        const SDL_Rect box = bench.labelBox(label);
        int underLabel = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                const Rgb p = pixelAt(shapes.get(), x, y);
                underLabel += p.r > 170 && p.g > 170 && p.b > 170;
            }
        EXPECT_EQ(underLabel, 0) << label.text;
    }
}

// Turned on end, a part's label stays upright and off the part, on whichever side it lands.
TEST(ComponentArt, LabelsOfATurnedPartStayClearOfIt) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook valued;
    valued.valueText = "4.7k";
    ComponentLook ledLook;
    ledLook.valueText = "red 2.2 V";
    const std::vector<std::pair<game::ElementType, ComponentLook>> parts = {
        {game::ElementType::RESISTOR, valued},
        {game::ElementType::LED, ledLook},
        {game::ElementType::DIODE_NORMAL, {}}};
    for (const int turns : {1, 3}) {
        SCOPED_TRACE(turns);
        SurfacePtr shapes = bench.draw(parts, turns, {20, 20, 24, 255}, false);
        ASSERT_TRUE(shapes);
        ASSERT_GE(bench.labels.size(), 2u);
        for (const QueuedLabel& label : bench.labels) {
            const SDL_Rect box = bench.labelBox(label);
            // The parts stand 3 blocks (120 pixels) apart from 60: only the label's own counts.
            const int root = 60 + 120 * static_cast<int>(std::lround((label.center.x - 60) / 120));
            int onPart = 0;
            for (int y = std::max(0, box.y); y < std::min(240, box.y + box.h); ++y)
                for (int x = std::max(root - 60, box.x); x < std::min(root + 60, box.x + box.w);
                     ++x) {
                    const Rgb p = pixelAt(shapes.get(), x, y);
                    onPart += std::abs(p.r - 20) + std::abs(p.g - 20) + std::abs(p.b - 24) > 30;
                }
            EXPECT_EQ(onPart, 0) << label.text;
        }
    }
}

TEST(ComponentArt, LabelsReadAtTheFirstViewAndNeverShrinkIntoASmudge) {
    ArtBench bench;
    ASSERT_TRUE(bench.ok());
    ComponentLook valued;
    valued.valueText = "220";
    ComponentLook ledLook;
    ledLook.valueText = "red 2.2 V";
    const std::vector<std::pair<game::ElementType, ComponentLook>> parts = {
        {game::ElementType::BATTERY_9V, {}},
        {game::ElementType::RESISTOR, valued},
        {game::ElementType::BATTERY_AA, {}},
        {game::ElementType::LED, ledLook}};
    struct Case {
        float pixelsPerCell;
        int smallest;
        bool shown;
    };
    // 32 px a block is the first view of a 720-pixel-high window.
    for (const Case c :
         {Case{32, 12, true}, Case{20, 10, true}, Case{11, 10, true}, Case{9, 0, false}}) {
        bench.zoomTo(c.pixelsPerCell);
        ASSERT_TRUE(bench.draw(parts));
        EXPECT_EQ(bench.labels.size(), c.shown ? parts.size() : 0u) << c.pixelsPerCell;
        for (const QueuedLabel& label : bench.labels)
            EXPECT_GE(label.pixelSize, c.smallest) << label.text << " at " << c.pixelsPerCell;
    }
}

}  // namespace
}  // namespace frontend
