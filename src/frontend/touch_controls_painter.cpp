/*
 * Places the move-screen button at the middle of the right edge and the zoom slider to its left.
 * Painting depends on the drawing flag, but the held areas are registered either way, so input
 * keeps working on undrawn frames. Their handlers hold references to the router's button and
 * slider, so the router must outlive the registered areas.
 */
#include "frontend/touch_controls_painter.h"

#include <algorithm>

#include "frontend/palette.h"

namespace frontend {

void layoutTouchControls(UiKit& ui, game::touchController& router,
                         const ScreenTransform& transform) {
    const float w = static_cast<float>(transform.pixelWidth()),
                h = static_cast<float>(transform.pixelHeight());
    game::MoveScreenButton& button = router.moveScreenButton;
    // An inactive button ends the layout here, so the slider is left out as well.
    if (!button.active) return;
    const float size = ui.px(76), margin = ui.px(14);
    const SDL_FRect rect{w - margin - size, (h - size) * 0.5f, size, size};
    if (ui.drawing) {
        const bool held = button.backgroundColor == button.pressedColor;
        const engine::Color fill = held ? palette::kAccent : palette::kButton;
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, size), centreOf(rect), size, toSdl(fill));
        drawIcon(ui.batch, ui.sprites, Icon::MoveScreen, inset(rect, size * 0.18f),
                 toSdl(palette::kText));
    }
    ui.heldArea(
        rect, "moveScreen",
        [&button](PixelPoint, bool pressed) {
            // Moves arrive with pressed false and are ignored, so one hold raises OnPointerDown
            // once.
            if (pressed) button.OnPointerDown();
        },
        [&button] { button.OnPointerUp(); });

    game::Slider& slider = router.zoomSlider;
    if (!slider.active) return;
    // Top is the closest zoom (value 0), bottom the farthest, as on a map.
    const float trackW = ui.target(36);
    // At scale 1 with a mouse, a 1000 by 600 window puts the button at x 910 and the track at x
    // 854, from y 120 to 480.
    const SDL_FRect track{rect.x - ui.px(20) - trackW, h * 0.2f, trackW, h * 0.6f};
    if (ui.drawing) {
        ui.panel(track, palette::kPanel);
        const float knobY = track.y + track.h * slider.value();
        const float knob = ui.px(30);
        ui.batch.sprite(ui.sprites.get(SpriteShape::Disc, knob), {track.x + track.w * 0.5f, knobY},
                        knob, toSdl(palette::kAccent));
        ui.label("+", track.x + track.w * 0.5f, track.y - ui.px(26), 18, palette::kText,
                 TextAlign::Center);
        ui.label("\xE2\x88\x92", track.x + track.w * 0.5f, track.y + track.h + ui.px(4), 18,
                 palette::kText, TextAlign::Center);
    }
    ui.heldArea(track, "zoomSlider",
                [&slider, track](PixelPoint p, bool) {
                    // On that track a press at y 300 gives (300 - 120) / 360 = 0.5; the clamp
                    // holds a pointer beyond either end at 0 or 1.
                    slider.setValue(std::clamp((p.y - track.y) / track.h, 0.0f, 1.0f));
                },
                {});
}

}  // namespace frontend
