/*
 * Lays out the pop-up menus for rotating a part, choosing an LED colour and choosing a resistance.
 * Each asks menuFrame for its panel first and stops there if the menu is closed; otherwise it
 * places its controls inside that rectangle and draws them with the panel's alpha, so they fade
 * together. Click callbacks refer straight to buttons and toggles inside the session's menus,
 * which must therefore outlive the laid-out areas. Selection and confirmation stay with those
 * menus, and this code only reads their state back.
 */
#include "frontend/menu_painter.h"

#include <vector>

#include "frontend/component_art.h"
#include "frontend/mini_camera.h"
#include "frontend/palette.h"

namespace frontend {
namespace {

// What a menu needs to place its contents: the panel in pixels, and the alpha its parts must share
// to fade with it.
struct Frame {
    SDL_FRect panel;
    float alpha;
};

// The centred panel of a menu and the cover behind it; none while the menu is closed.
std::optional<Frame> menuFrame(UiKit& ui, const game::FadingPanel& fade,
                               const ScreenTransform& transform, float designWidth,
                               float designHeight, const std::string& name) {
    if (!fade.active) return std::nullopt;
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    // The order matters: the cover goes behind the panel, and the caller adds its controls after
    // both. The panel's own area has an empty callback, so it is known by name but does nothing
    // when clicked.
    ui.cover(name, w, h, 0.45f * fade.alpha);
    const float pw = ui.px(designWidth), ph = ui.px(designHeight);
    const SDL_FRect panel{(w - pw) * 0.5f, (h - ph) * 0.5f, pw, ph};
    ui.panel(panel, palette::kPanel, fade.alpha);
    ui.area(panel, name + ".panel", {});
    return Frame{panel, fade.alpha};
}

void textButton(UiKit& ui, const SDL_FRect& rect, const std::string& text, engine::Color fill,
                float alpha, std::string name, std::function<void()> onClick) {
    // Unlike UiKit's textButton this one has no open flag, so its buttons stay registered for as
    // long as the menu is active, fading included.
    ui.panel(rect, fill, alpha);
    ui.label(text, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f - ui.px(9), 15,
             palette::withAlpha(palette::kText, alpha), TextAlign::Center);
    ui.area(rect, std::move(name), std::move(onClick));
}

void title(UiKit& ui, const Frame& f, const std::string& text) {
    ui.label(text, f.panel.x + f.panel.w * 0.5f, f.panel.y + ui.px(12), 18,
             palette::withAlpha(palette::kText, f.alpha), TextAlign::Center);
}

void layoutRotate(UiKit& ui, game::RotateMenu& menu, const ScreenTransform& transform) {
    auto f = menuFrame(ui, menu.canvasGroup, transform, 360, 170, "rotate");
    if (!f) return;
    title(ui, *f, "Rotate");
    // In the 360-unit panel the two buttons span 20 to 170 and 190 to 340, leaving 20 units at
    // each edge and between them.
    const float bw = ui.px(150), bh = ui.px(44), y = f->panel.y + ui.px(56);
    const float left = f->panel.x + ui.px(20), right = f->panel.x + f->panel.w - ui.px(20) - bw;
    textButton(ui, {left, y, bw, bh}, "\xE2\x9F\xB2 90\xC2\xB0 left", palette::kButton, f->alpha,
               "rotate.counterClockwise",
               [&menu] { menu.rotateCounterClockewise90Button.click(); });
    textButton(ui, {right, y, bw, bh}, "90\xC2\xB0 right \xE2\x9F\xB3", palette::kButton, f->alpha,
               "rotate.clockwise", [&menu] { menu.rotateClockwise90Button.click(); });
    textButton(ui, {f->panel.x + (f->panel.w - bw) * 0.5f, y + bh + ui.px(12), bw, ui.target(38)},
               "Cancel", palette::kButton, f->alpha, "rotate.cancel",
               [&menu] { menu.cancelButton.click(); });
}

void layoutLed(UiKit& ui, game::LedMenu& menu, const ScreenTransform& transform) {
    // Each colour takes 92 units, a cell of 84 and a gap of 8. Five give a panel of 480, with the
    // cells from 14 to 466 and so equal margins; three would give 296, which the minimum raises to
    // 300.
    const float count = static_cast<float>(menu.colourButtons.size());
    auto f =
        menuFrame(ui, menu.canvasGroup, transform, std::max(300.0f, 20 + count * 92), 200, "led");
    if (!f) return;
    title(ui, *f, "LED colour");
    const float cell = ui.px(84), gap = ui.px(8);
    // Button i and LED type i belong together by index. Stopping at the shorter list keeps both
    // lookups in range if their lengths differ.
    for (std::size_t i = 0; i < menu.colourButtons.size() && i < menu.ledTypes.size(); ++i) {
        const game::LedType& led = menu.ledTypes[i];
        const SDL_FRect rect{f->panel.x + ui.px(14) + static_cast<float>(i) * (cell + gap),
                             f->panel.y + ui.px(48), cell, cell};
        ui.panel(rect, palette::kButton, f->alpha);
        // Only the picture depends on drawing; the cell's area below is registered on every pass.
        // The glow, twice the disc's width and at half its alpha, goes first so that the disc
        // covers its centre.
        if (ui.drawing) {
            const float d = cell * 0.46f;
            const PixelPoint at{rect.x + cell * 0.5f, rect.y + cell * 0.4f};
            ui.batch.sprite(ui.sprites.get(SpriteShape::Glow, d * 2), at, d * 2,
                            toSdl(palette::withAlpha(led.color, 0.5f * f->alpha)));
            ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, d), at, d,
                            toSdl(palette::withAlpha(led.color, f->alpha)));
        }
        char window[32];
        // One decimal for each bound, so 1.8 and 2.2 read "1.8-2.2V". snprintf cuts a longer text
        // to fit the buffer instead of overrunning it.
        std::snprintf(window, sizeof window, "%.1f-%.1fV", static_cast<double>(led.minVoltage),
                      static_cast<double>(led.maxVoltage));
        ui.label(window, rect.x + cell * 0.5f, rect.y + cell - ui.px(20), 11,
                 palette::withAlpha(palette::kTextDim, f->alpha), TextAlign::Center);
        // The callback refers to the element in colourButtons itself, not to a loop variable, so
        // it holds after the loop for as long as that list keeps its elements in place.
        game::Button& button = menu.colourButtons[i];
        ui.area(rect, "led." + led.diodeName, [&button] { button.click(); });
    }
    const float bw = ui.px(120);
    textButton(ui,
               {f->panel.x + (f->panel.w - bw) * 0.5f, f->panel.y + f->panel.h - ui.px(52), bw,
                ui.target(38)},
               "Cancel", palette::kButton, f->alpha, "led.cancel",
               [&menu] { menu.cancelButton.click(); });
}

void layoutResistance(UiKit& ui, game::ResistanceMenu& menu, const ScreenTransform& transform) {
    const float th = ui.target(34), vh = ui.target(38), bh = ui.target(38);
    // Adding 5 before the whole-number division rounds up: 24 values need 4 rows and 25 would need
    // 5.
    const float valueRows = static_cast<float>((menu.resistorValueButtons.size() + 5) / 6);
    // Rows raised to a fingertip's height make the panel taller by as much.
    const float grown = (th - ui.px(34)) + valueRows * (vh - ui.px(38)) + (bh - ui.px(38));
    // grown is in pixels while menuFrame takes design units, hence the division: 64 extra pixels
    // at scale 2 add 32 units.
    auto f = menuFrame(ui, menu.canvasGroup, transform, 620, 420 + grown / ui.scale, "resistance");
    if (!f) return;
    const float a = f->alpha;
    title(ui, *f, "Resistance");

    // The chosen value as text and on a resistor with its three bands.
    const SDL_FRect picture{f->panel.x + ui.px(40), f->panel.y + ui.px(44), ui.px(220), ui.px(70)};
    // The resistor is not given the menu's alpha, so it cannot fade along; it appears at once when
    // the panel is past half.
    if (ui.drawing && a > 0.5f) {
        const engine::OrthoCamera camera = miniCamera(picture, 2.4f, transform);
        // Drawing a component may queue labels. They land in this local list and are dropped,
        // since the value is written beside the picture.
        std::vector<QueuedLabel> ignored;
        DrawTarget target{ui.batch, ui.sprites, transform, camera, ignored};
        ElementCanvas canvas(target, {0, 0, 0}, 0, 1.0f);
        ComponentLook look;
        look.bands = std::array<engine::Color, 3>{menu.band1, menu.band2, menu.band3};
        drawComponent(canvas, game::ElementType::RESISTOR, look);
    }
    ui.label(menu.resistorValueText, f->panel.x + ui.px(300), f->panel.y + ui.px(62), 28,
             palette::withAlpha(palette::kText, a));

    // The seven decade factors.
    const float tw = ui.px(76), tgap = ui.px(8);
    // Seven toggles of 76 units with gaps of 8 run from 20 to 600 in the 620-unit panel.
    for (std::size_t i = 0; i < menu.toggleButtons.size(); ++i) {
        game::Toggle& toggle = menu.toggleButtons[i];
        const SDL_FRect rect{f->panel.x + ui.px(20) + static_cast<float>(i) * (tw + tgap),
                             f->panel.y + ui.px(128), tw, th};
        textButton(ui, rect, toggle.name,
                   toggle.isOn() ? engine::Color{0.2f, 0.5f, 0.75f, 1} : palette::kButton, a,
                   "resistance.factor." + toggle.name, [&toggle] {
                       // A click on the factor already chosen is not passed on, so it cannot be
                       // switched off and leave no factor selected.
                       if (!toggle.isOn()) toggle.click();
                   });
    }

    // The 24 values, six to a row.
    const float vw = ui.px(92), vgap = ui.px(6), valuesTop = f->panel.y + ui.px(142) + th;
    // The remainder gives the column and the quotient the row: value 8 stands in column 2 of row
    // 1. The rows start below the factor row's real height, so taller toggles push them down.
    for (std::size_t i = 0; i < menu.resistorValueButtons.size(); ++i) {
        game::ResistorValueButton& button = menu.resistorValueButtons[i];
        const SDL_FRect rect{f->panel.x + ui.px(20) + static_cast<float>(i % 6) * (vw + vgap),
                             valuesTop + static_cast<float>(i / 6) * (vh + vgap), vw, vh};
        // The choice is recognised by address, so prevSelRButton has to point into this same list.
        // A null pointer highlights nothing.
        const bool highlighted = &button == menu.prevSelRButton;
        ui.panel(rect, highlighted ? button.highlightedcolor : palette::kButton, a);
        ui.label(button.text, rect.x + vw * 0.5f, rect.y + vh * 0.5f - ui.px(9), 15,
                 palette::withAlpha(highlighted ? palette::kBlack : palette::kText, a),
                 TextAlign::Center);
        // The area is named by index and not by the value shown, so its name changes if the list
        // is reordered.
        ui.area(rect, "resistance.value." + std::to_string(i), [&button] { button.click(); });
    }

    // Measured up from the bottom edge, where the panel's added height keeps it clear of taller
    // value rows. Cancel spans 330 to 460 units and OK 470 to 600.
    const float bw = ui.px(130), by = f->panel.y + f->panel.h - ui.px(14) - bh;
    textButton(ui, {f->panel.x + f->panel.w - ui.px(20) - bw, by, bw, bh}, "OK",
               {0.16f, 0.55f, 0.3f, 1}, a, "resistance.confirm",
               [&menu] { menu.confirmButton.click(); });
    textButton(ui, {f->panel.x + f->panel.w - ui.px(30) - 2 * bw, by, bw, bh}, "Cancel",
               palette::kButton, a, "resistance.cancel", [&menu] { menu.cancelButton.click(); });
}

}  // namespace

// No menu is chosen here: each call returns early while its own menu is inactive. If two were
// active, the later one would be laid out over the earlier.
void layoutMenus(UiKit& ui, game::GameSession& session, const ScreenTransform& transform) {
    layoutRotate(ui, session.rotateMenu, transform);
    layoutLed(ui, session.ledMenu, transform);
    layoutResistance(ui, session.resistanceMenu, transform);
}

}  // namespace frontend
