#include "frontend/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "frontend/palette.h"

namespace frontend {

SDL_FRect inset(const SDL_FRect& r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}
PixelPoint centreOf(const SDL_FRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

int UiKit::fontSize(float designPixels) const {
    return std::max(8, static_cast<int>(std::lround(designPixels * scale)));
}

void UiKit::panel(const SDL_FRect& rect, engine::Color fill, float alpha) {
    if (alpha <= 0 || !drawing) return;
    const float edge = std::max(1.0f, std::round(px(1.5f)));
    batch.rect(rect, toSdl(palette::withAlpha(palette::kPanelEdge, alpha)));
    batch.rect(inset(rect, edge), toSdl(palette::withAlpha(fill, alpha)));
}

int UiKit::label(const std::string& str, float x, float y, float designSize, engine::Color color,
                 TextAlign align) {
    if (!drawing) return 0;
    batch.flush();
    return text.draw(str, fontSize(designSize), x, y, color, align);
}

void UiKit::iconButton(const SDL_FRect& rect, Icon icon, engine::Color background,
                       engine::Color iconColor, float alpha) {
    if (alpha <= 0 || !drawing) return;
    const bool hovered = hover.x >= rect.x && hover.x < rect.x + rect.w && hover.y >= rect.y &&
                         hover.y < rect.y + rect.h;
    panel(rect, hovered ? lerp(background, palette::kWhite, 0.12f) : background, alpha);
    const float pad = rect.w * 0.16f;
    drawIcon(batch, sprites, icon, inset(rect, pad), toSdl(palette::withAlpha(iconColor, alpha)));
}

}  // namespace frontend

namespace frontend {

void UiKit::area(const SDL_FRect& rect, std::string name, std::function<void()> onClick,
                 std::string tooltip) {
    hits.add({rect, std::move(name), std::move(tooltip), std::move(onClick), {}, {}});
}

void UiKit::heldArea(const SDL_FRect& rect, std::string name,
                     std::function<void(PixelPoint, bool)> onHold,
                     std::function<void()> onRelease) {
    hits.add({rect, std::move(name), {}, {}, std::move(onHold), std::move(onRelease)});
}

}  // namespace frontend
