/*
 * Draws the selected component's readout, the notification panel and the loading ring. Each
 * function takes its state read-only, returns early when there is nothing to show, and sizes its
 * panel or ring from the window and the measured text. Nothing is kept between calls. The readout
 * looks up the advert strip's area, so the strip must be laid out before it.
 */
#include "frontend/overlay_painter.h"

#include <algorithm>

#include "frontend/dialog_frame.h"
#include "frontend/palette.h"

namespace frontend {

void drawReadout(UiKit& ui, const game::ValueText& readout, const ScreenTransform& transform) {
    if (!readout.visible || !ui.drawing) return;
    const int whySize = ui.fontSize(15);
    // As wide as ever, so it stays clear of the banner beside it; the reason wraps instead.
    const float w = ui.px(230);
    // The width leaves 12 units of padding on each side. An empty reason gives no lines, so the
    // panel keeps its base height.
    const std::vector<std::string> why =
        readout.whyText.empty() ? std::vector<std::string>{}
                                : wrapText(ui.text, readout.whyText, whySize, w - ui.px(24));
    // The 64 units hold the two value lines and the padding; the reason starts 58 down, leaving 6
    // below its last line. The panel grows upward, since its bottom edge is what stays fixed.
    const float h = ui.px(64) + lineSpacing(whySize) * static_cast<float>(why.size());
    // In the bottom-left corner, or above the advert strip where the strip reaches it (a
    // phone held upright).
    float bottom = static_cast<float>(transform.pixelHeight()) - ui.px(12);
    if (const UiArea* banner = ui.hits.find("ad.banner"); banner && banner->rect.x < ui.px(12) + w)
        bottom = std::min(bottom, banner->rect.y - ui.px(12));
    const SDL_FRect rect{ui.px(12), bottom - h, w, h};
    ui.panel(rect, palette::kPanel);
    ui.label(readout.vText, rect.x + ui.px(12), rect.y + ui.px(8), 17, {1, 0.9f, 0.4f, 1});
    ui.label(readout.iText, rect.x + ui.px(12), rect.y + ui.px(34), 17, {0.5f, 0.9f, 1, 1});
    float lineY = rect.y + ui.px(58);
    for (const std::string& line : why) {
        ui.shownLabel(line, rect.x + ui.px(12), lineY, 15, {1, 0.6f, 0.5f, 1});
        lineY += lineSpacing(whySize);
    }
}

void drawNotification(UiKit& ui, const game::NotificationScreen& screen, int pixelWidth,
                      NotificationSlot slot) {
    if (!screen.active() || screen.alpha() <= 0 || screen.text().empty()) return;
    const float alpha = screen.alpha();
    const int size = ui.fontSize(18);
    const float window = static_cast<float>(pixelWidth);
    // The panel adds 40 to the widest line, so wrapping at the window less 72 leaves at least 16
    // units free on each side.
    const std::vector<std::string> lines =
        wrapText(ui.text, screen.text(), size, window - ui.px(72));
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, static_cast<float>(ui.text.get(line, size).width));
    const float lineHeight = lineSpacing(size);
    const float w = widest + ui.px(40);
    const float h = lineHeight * static_cast<float>(lines.size()) + ui.px(20);
    // A panel of 50 in a band of 80 starting at 100 goes to 115. One taller than its band sticks
    // out equally above and below.
    const float y = slot.bandHeight > 0 ? slot.top + (slot.bandHeight - h) * 0.5f : slot.top;
    const SDL_FRect rect{(window - w) * 0.5f, y, w, h};
    ui.panel(rect, {0.16f, 0.12f, 0.08f, 0.95f}, alpha);
    float lineY = rect.y + ui.px(10);
    for (const std::string& line : lines) {
        // The text takes the same alpha as the panel, so both fade together.
        ui.shownLabel(line, rect.x + w * 0.5f, lineY, 18,
                      palette::withAlpha({1, 0.86f, 0.55f, 1}, alpha), TextAlign::Center);
        lineY += lineHeight;
    }
}

float loadingRingRadius(game::RingLayout layout, int pixelHeight) {
    const int divisor = layout == game::RingLayout::Compact ? 10 : 5;
    // The division is between integers and drops the remainder: a height of 1085 in the compact
    // layout gives 108.
    return static_cast<float>(pixelHeight / divisor);
}

void drawLoading(UiKit& ui, const game::LoadingAnimation& loading, int pixelWidth,
                 int pixelHeight) {
    if (!loading.active()) return;
    // A nearly opaque cover dims what was drawn before, so it has to come ahead of the ring.
    ui.batch.rect(SDL_FRect{0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)},
                  toSdl({0.03f, 0.04f, 0.06f, 0.82f}));
    // Electrons scale with the window, about 49 pixels at a height of 1080, and stop shrinking at
    // 10, which is reached below a height of 220.
    const float size = std::max(10.0f, static_cast<float>(pixelHeight) / 22.0f);
    SDL_Texture* disc = ui.sprites.get(SpriteShape::Disc, size);
    SDL_Texture* glow = ui.sprites.get(SpriteShape::Glow, size * 3);
    const float radius = loadingRingRadius(loading.layout, pixelHeight);
    const float middleX = static_cast<float>(pixelWidth) * 0.5f;
    const float middleY = static_cast<float>(pixelHeight) * 0.5f;
    for (std::size_t i = 0; i < loading.electrons().size(); ++i) {
        const engine::Vec3 d = loading.electronDirection(i);
        // The ring turns anticlockwise on screen: the core's y is up, the window's y down.
        const PixelPoint at{middleX + d.x * radius, middleY - d.y * radius};
        const engine::Color c = loading.electrons()[i].color;
        // The glow, three times as wide, goes down first so the solid disc stays crisp on top.
        ui.batch.sprite(glow, at, size * 3, toSdl(palette::withAlpha(c, 0.6f)));
        ui.batch.sprite(disc, at, size, toSdl(c));
    }
    // The label's y is its top edge, so it is raised 12 units to sit about the ring's centre.
    ui.label("Loading...", static_cast<float>(pixelWidth) * 0.5f,
             static_cast<float>(pixelHeight) * 0.5f - ui.px(12), 20, palette::kTextDim,
             TextAlign::Center);
}

}  // namespace frontend
