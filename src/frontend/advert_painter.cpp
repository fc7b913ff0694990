/*
 * Lays out the house adverts through UiKit, with their sizes and positions worked out afresh from
 * the window's pixel size on each call. Areas for presses are registered whether or not ui.drawing
 * is set, while text wrapping and the tip drawings are skipped when it is not. The banner function
 * answers the height it takes up, and the card function places a title, a drawing and the body
 * text inside one centred panel. The drawings are small circuits composed in block units by
 * Schematic, which sends its shapes to the shared batch at once but holds its captions back until
 * it is destroyed.
 */
#include "frontend/advert_painter.h"

#include "engine/translation.h"

#include <algorithm>
#include <vector>

#include "frontend/board_painter.h"
#include "frontend/component_art.h"
#include "frontend/dialog_frame.h"
#include "frontend/mini_camera.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

using game::ElementType;

constexpr engine::Color kAdTag{0.95f, 0.75f, 0.2f, 1};
constexpr engine::Color kCardFill{0.11f, 0.13f, 0.17f, 1};
constexpr engine::Color kDrawingFill{0.08f, 0.09f, 0.12f, 1};
constexpr engine::Color kShortRed{0.95f, 0.25f, 0.2f, 1};
constexpr float kWireWidth = 0.12f;  // blocks

// A schematic in block units around the drawing's centre, +y up, with the board's own
// component pictures.
class Schematic {
  public:
    // Members are initialised in the order they are declared, and target_ is built from camera_
    // and labels_, so both must stay declared before it.
    Schematic(UiKit& ui, const ScreenTransform& transform, const SDL_FRect& rect)
        : ui_(ui),
          transform_(transform),
          camera_(miniCamera(rect, 8, transform)),
          target_{ui.batch, ui.sprites, transform, camera_, labels_} {}
    // Captions and component labels collect in labels_ while the drawing is composed. The shapes
    // still waiting in the batch are flushed first, so that the text drawn after them lies on top.
    // A Schematic therefore has to go out of scope before anything that should cover its labels is
    // drawn.
    ~Schematic() {
        ui_.batch.flush();
        drawLabels(labels_, ui_.text);
    }
    // A copy would draw the queued labels a second time when it was destroyed.
    Schematic(const Schematic&) = delete;
    Schematic& operator=(const Schematic&) = delete;

    PixelPoint at(float x, float y) const { return transform_.worldToPixels(camera_, {x, y, 0}); }
    float pixels(float blocks) const { return blocks * transform_.pixelsPerWorldUnit(camera_); }
    // Draws a segment between each pair of neighbouring points and a disc as wide as the wire on
    // every point. The discs round off the ends and fill the notch that two square-ended segments
    // leave at a corner. A single point gives just a disc, and an empty list draws nothing.
    void wire(std::initializer_list<engine::Vec2> points, engine::Color color = palette::kWire) {
        const engine::Vec2* previous = nullptr;
        for (const engine::Vec2& p : points) {
            if (previous) {
                ui_.batch.line(at(previous->x, previous->y), at(p.x, p.y), pixels(kWireWidth),
                               toSdl(color));
            }
            ui_.batch.sprite(ui_.sprites.get(SpriteShape::Disc, pixels(kWireWidth)), at(p.x, p.y),
                             pixels(kWireWidth), toSdl(color));
            previous = &p;
        }
    }
    // Components span two blocks between their terminals; a quarter turn stands them upright.
    void part(ElementType type, float x, float y, int quarterTurns = 0,
              const ComponentLook& look = {}) {
        ElementCanvas canvas(target_, {x, y, 0}, quarterTurns, 1.0f);
        drawComponent(canvas, type, look);
    }
    // Queues the text around the given point, still untranslated; drawLabels translates it when
    // the Schematic ends.
    void caption(const std::string& text, float x, float y, engine::Color color) {
        labels_.push_back({text, at(x, y), ui_.fontSize(14), color});
    }

  private:
    UiKit& ui_;
    const ScreenTransform& transform_;
    engine::OrthoCamera camera_;
    std::vector<QueuedLabel> labels_;
    DrawTarget target_;
};

ComponentLook litLed() {
    ComponentLook look;
    look.tint = {1, 0.2f, 0.15f, 1};
    look.glow = 1;
    return look;
}

// A resistor and a lit LED in series across the rails at height y.
void ledBranch(Schematic& s, float y) {
    s.wire({{-3, y}, {-2.2f, y}});
    s.part(ElementType::RESISTOR, -1.2f, y);
    s.wire({{-0.2f, y}, {0.2f, y}});
    s.part(ElementType::LED, 1.2f, y, 0, litLed());
    s.wire({{2.2f, y}, {3, y}});
}

// Turned so its + is on the left: the current then enters each LED branch at the LED's +.
void batteryAcrossRails(Schematic& s, float top) {
    s.part(ElementType::BATTERY_9V, 0, -2, 2);
    s.wire({{-1, -2}, {-3, -2}, {-3, top}});
    s.wire({{1, -2}, {3, -2}, {3, top}});
}

// Fills the panel and draws one tip into it. The level tiles are laid out directly in pixels; the
// other drawings go through a Schematic, whose labels appear when this function returns.
void drawTip(UiKit& ui, const ScreenTransform& transform, const SDL_FRect& rect,
             game::TipDrawing drawing) {
    ui.panel(rect, kDrawingFill);
    if (!ui.drawing) return;
    if (drawing == game::TipDrawing::NextChallenge) {
        // Three level tiles: one passed, the next one waiting, one still locked.
        const float tile = rect.w * 0.22f, gap = rect.w * 0.06f;
        // Three tiles of 0.22 and two gaps of 0.06 take 0.78 of the width, which leaves 0.11 free
        // on either side.
        const float x0 = rect.x + (rect.w - 3 * tile - 2 * gap) * 0.5f;
        const float y = rect.y + (rect.h - tile) * 0.5f;
        const engine::Color fills[] = {{0.2f, 0.6f, 0.3f, 1}, palette::kAccent, palette::kButton};
        const char* marks[] = {"\xE2\x9C\x93", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            const SDL_FRect r{x0 + static_cast<float>(i) * (tile + gap), y, tile, tile};
            ui.panel(r, fills[i]);
            ui.label(marks[i], r.x + tile * 0.5f, r.y + tile * 0.5f - ui.px(14), 26,
                     i == 2 ? palette::kTextDim : palette::kWhite, TextAlign::Center);
        }
        return;
    }
    Schematic s(ui, transform, rect);
    switch (drawing) {
        case game::TipDrawing::LedWithResistor:
            batteryAcrossRails(s, 1.2f);
            ledBranch(s, 1.2f);
            s.caption("220\xCE\xA9 keeps it safe", 0, 2.6f, palette::kTextDim);
            break;
        case game::TipDrawing::ParallelBranches:
            batteryAcrossRails(s, 2);
            ledBranch(s, 0);
            ledBranch(s, 2);
            s.wire({{-3, 0}, {-3, 2}});
            s.wire({{3, 0}, {3, 2}});
            break;
        case game::TipDrawing::SeriesBatteries:
            // The two batteries face the same way, so the + of the left one meets the - of the
            // right one. They span -2.1 to -0.1 and 0.1 to 2.1, and the short wire closes the 0.2
            // between them.
            s.part(ElementType::BATTERY_9V, -1.1f, -1.5f);
            s.wire({{-0.1f, -1.5f}, {0.1f, -1.5f}});
            s.part(ElementType::BATTERY_9V, 1.1f, -1.5f);
            s.wire({{-2.1f, -1.5f}, {-3, -1.5f}, {-3, 1.2f}, {-1, 1.2f}});
            s.part(ElementType::RESISTOR, 0, 1.2f);
            s.wire({{1, 1.2f}, {3, 1.2f}, {3, -1.5f}, {2.1f, -1.5f}});
            s.caption("9 V + 9 V = 18 V", 0, 2.6f, palette::kText);
            break;
        case game::TipDrawing::ShortCircuit:
            s.part(ElementType::BATTERY_9V, 0, -1);
            // The wire leads from one end of the battery round to the other with no component in
            // between, which is what makes this a short circuit.
            s.wire({{-1, -1}, {-2.5f, -1}, {-2.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, -1}, {1, -1}},
                   kShortRed);
            ui.batch.sprite(ui.sprites.get(SpriteShape::Glow, s.pixels(2)), s.at(0, 1.5f),
                            s.pixels(2), toSdl({1, 0.45f, 0.2f, 1}));
            s.caption("Short Circuit Alert!", 0, 2.6f, kShortRed);
            break;
        // Already dealt with by the early return above; it is listed so that the switch names
        // every drawing.
        case game::TipDrawing::NextChallenge:
            break;
    }
}

void adTag(UiKit& ui, float x, float y) {
    ui.panel({x, y, ui.px(30), ui.px(18)}, kAdTag);
    ui.label("Ad", x + ui.px(15), y + ui.px(1), 12, palette::kBlack, TextAlign::Center);
}

}  // namespace

// Answers 0 without a banner and otherwise the strip's full height, also when nothing is being
// drawn, so a caller can reserve the space in either case.
float layoutAdvertBanner(UiKit& ui, const game::HouseAdSdk& ads, const ScreenTransform& transform) {
    const std::optional<game::ShownHouseBanner> banner = ads.shownBanner();
    if (!banner) return 0;
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    // The strip is centred and narrowed until it ends short of the simulate button.
    float right = w;
    if (const UiArea* simulate = ui.hits.find("simulate")) right = simulate->rect.x - ui.px(8);
    // A centred strip leaves the same margin on both sides, so its right end fixes its width. In a
    // window 1000 wide with right at 800, the strip may be 2 * 800 - 1000 = 600, from 200 to 800.
    // The maximum with 0 covers a button that starts left of the middle, where the result would be
    // negative.
    const float widest = std::max(0.0f, 2 * right - w);
    const float stripW =
        std::min(static_cast<float>(banner->size.width) * ads.displayScale, widest);
    const float stripH = static_cast<float>(banner->size.height) * ads.displayScale;
    const SDL_FRect strip{(w - stripW) * 0.5f, h - stripH, stripW, stripH};
    ui.panel(strip, kCardFill);
    ui.panel({strip.x, strip.y, stripW, ui.px(2)}, kAdTag);
    ui.area(strip, "ad.banner", {});
    if (ui.drawing) {
        adTag(ui, strip.x + ui.px(8), strip.y + (stripH - ui.px(18)) * 0.5f);
        // The line is centred between the tag and the strip's end; on a narrow strip it takes
        // two lines, smaller.
        const float left = strip.x + ui.px(46), textW = strip.x + stripW - ui.px(8) - left;
        float size = 14;
        // The line is wrapped at size 14 first, and only if it does not fit on one line is it
        // wrapped again at 12. The spacing and the vertical centring below use whichever size was
        // kept.
        std::vector<std::string> lines =
            wrapText(ui.text, std::string(banner->card->bannerLine), ui.fontSize(size), textW);
        if (lines.size() > 1) {
            size = 12;
            lines =
                wrapText(ui.text, std::string(banner->card->bannerLine), ui.fontSize(size), textW);
        }
        const float spacing = lineSpacing(ui.fontSize(size));
        float y = strip.y + (stripH - spacing * static_cast<float>(lines.size())) * 0.5f;
        for (const std::string& line : lines) {
            ui.shownLabel(line, left + textW * 0.5f, y, size, palette::kText, TextAlign::Center);
            y += spacing;
        }
    }
    return stripH;
}

void layoutAdvertCard(UiKit& ui, game::HouseAdSdk& ads, const game::AdLoadingScreen& loading,
                      const ScreenTransform& transform) {
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    const std::optional<game::ShownHouseAd> shown = ads.shownAd();
    // A shown advert takes precedence; the cover with the loading text appears only while
    // canvasActive is set and no advert has arrived.
    if (!shown && !loading.canvasActive) return;
    ui.cover("ad", w, h, 0.7f);
    if (!shown) {
        ui.label("Loading advert...", w * 0.5f, h * 0.5f, 18, palette::kText, TextAlign::Center);
        return;
    }

    // The card is at most 640 by 400 units, and a smaller window shrinks it to keep 12 units free
    // on each side.
    const float cw = std::min(ui.px(640), w - ui.px(24)), ch = std::min(ui.px(400), h - ui.px(24));
    const SDL_FRect card{(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
    ui.panel(card, kCardFill);
    ui.panel({card.x, card.y, cw, ui.px(3)}, kAdTag);
    ui.area(card, "ad.card", {});
    const float pad = ui.px(20);
    if (ui.drawing) {
        adTag(ui, card.x + pad, card.y + pad);
        ui.label("Voltwork tips", card.x + pad + ui.px(38), card.y + pad, 13, palette::kTextDim);
        ui.label(std::string(shown->card->title), card.x + pad, card.y + pad + ui.px(32), 22,
                 palette::kText);
    }
    const float top = card.y + pad + ui.px(76);
    const float drawingW = cw * 0.46f;
    // The drawing fills the space from top down to the card's lower padding. On a full-size card
    // that is 400 - 20 - 20 - 76 = 284 units high and 0.46 * 640 = 294.4 wide, leaving 285.6 for
    // the text beside it.
    drawTip(ui, transform, {card.x + pad, top, drawingW, card.y + ch - pad - top},
            shown->card->drawing);
    if (ui.drawing) {
        const float textX = card.x + pad * 2 + drawingW;
        const float textW = card.x + cw - pad - textX;
        float y = top;
        // Every line of the body is given this same place, the middle of the first line: 11 is
        // half the line step of 22.
        const TextPlace place{PixelPoint{textX, top + ui.px(11)}};
        for (const std::string& line :
             wrapText(ui.text, std::string(shown->card->body), ui.fontSize(15), textW)) {
            ui.shownLabel(line, textX, y, 15, palette::kText, TextAlign::Left, place);
            y += ui.px(22);
        }
    }

    // The close button waits for the countdown of a rewarded card.
    const float button = ui.px(40);
    const SDL_FRect corner{card.x + cw - pad - button, card.y + pad - ui.px(6), button, button};
    if (shown->closable) {
        ui.panel(corner, palette::kButtonHot);
        ui.label("\xC3\x97", corner.x + button * 0.5f, corner.y + ui.px(4), 24, palette::kText,
                 TextAlign::Center);
        // The action runs later, when the button is pressed, and holds ads by reference, so the
        // SDK object has to outlive the registered area.
        ui.area(
            corner, "ad.close", [&ads] { static_cast<void>(ads.closeShownAd()); }, "Close");
    } else if (ui.drawing) {
        // The countdown stands where the close button will appear but registers no area, so there
        // is nothing to close the card with until closable is set.
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, button), centreOf(corner), button,
                        toSdl(palette::kButton));
        ui.label(std::to_string(shown->countdownSeconds), corner.x + button * 0.5f,
                 corner.y + ui.px(8), 20, kAdTag, TextAlign::Center);
        const std::string wait = "Reward in " + std::to_string(shown->countdownSeconds) + " s";
        // The translated text is measured, at the same size 13 the label uses, so that the
        // sentence ends 10 units left of the disc whatever its length in the player's language.
        const float waitW =
            static_cast<float>(ui.text.get(engine::translate(wait), ui.fontSize(13)).width);
        ui.label(wait, corner.x - ui.px(10) - waitW, corner.y + ui.px(11), 13, palette::kTextDim);
    }
}

}  // namespace frontend
