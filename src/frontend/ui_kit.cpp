/*
 * Paints the interface's panels, texts and buttons and registers the areas that react to the
 * pointer. Painting calls return early on frames that are not drawn, while the area calls still
 * run, so the hit map stays current. Painted panels and texts are also noted in the hit map, which
 * measures them against each other when the layer ends. Geometry is queued in the batch, whereas
 * text is drawn at once.
 */
#include "frontend/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/translation.h"
#include "frontend/palette.h"

namespace frontend {

SDL_FRect inset(const SDL_FRect& r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}
PixelPoint centreOf(const SDL_FRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Never under 8: a design size of 15 at scale 0.4 rounds to 6 and is raised to 8.
int UiKit::fontSize(float designPixels) const {
    return std::max(8, static_cast<int>(std::lround(designPixels * scale)));
}

float UiKit::fittingSize(const std::string& shown, float designSize, float maxWidth) {
    const float smallest = designSize * 0.75f;
    float size = designSize;
    // Goes down in half steps and stops before passing the floor: from 15 the floor is 11.25, so
    // the last size tried is 11.5. That one is returned even if the text is still too wide.
    while (size - 0.5f >= smallest &&
           static_cast<float>(text.get(shown, fontSize(size)).width) > maxWidth)
        size -= 0.5f;
    return size;
}

void UiKit::panel(const SDL_FRect& rect, engine::Color fill, float alpha) {
    if (alpha <= 0 || !drawing) return;
    hits.addPanel(rect);
    const float edge = std::max(1.0f, std::round(px(1.5f)));
    // The edge is the full rectangle in the edge colour with the fill painted inside it, at least
    // one pixel in, so it does not vanish at small scales.
    batch.rect(rect, toSdl(palette::withAlpha(palette::kPanelEdge, alpha)));
    batch.rect(inset(rect, edge), toSdl(palette::withAlpha(fill, alpha)));
}

int UiKit::label(const std::string& english, float x, float y, float designSize,
                 engine::Color color, TextAlign align) {
    if (!drawing) return 0;
    return shownLabel(engine::translate(english), x, y, designSize, color, align);
}

int UiKit::shownLabel(const std::string& str, float x, float y, float designSize,
                      engine::Color color, TextAlign align, TextPlace place) {
    if (!drawing) return 0;
    // Geometry queued earlier has to go out first, or it would be painted over this text later.
    batch.flush();
    const int size = fontSize(designSize);
    const int width = text.draw(str, size, x, y, color, align);
    // Text faded to almost nothing is not recorded, so it cannot be reported as a misfit.
    if (width > 0 && color.a > 0.05f) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(text.get(str, size).height);
        const PixelPoint start{x, y + h * 0.5f};
        hits.addText({str,
                      {align == TextAlign::Center ? x - w * 0.5f : x, y, w, h},
                      place.paragraphStart.value_or(start),
                      place.clipped});
    }
    return width;
}

void UiKit::iconButton(const SDL_FRect& rect, Icon icon, engine::Color background,
                       engine::Color iconColor, float alpha) {
    if (alpha <= 0 || !drawing) return;
    const bool hovered = hover.x >= rect.x && hover.x < rect.x + rect.w && hover.y >= rect.y &&
                         hover.y < rect.y + rect.h;
    panel(rect, hovered ? lerp(background, palette::kWhite, 0.12f) : background, alpha);
    // The padding is taken off both sides: a button 50 wide gets 8 on each and an icon 34 wide. No
    // area is registered here; the caller adds one.
    const float pad = rect.w * 0.16f;
    drawIcon(batch, sprites, icon, inset(rect, pad), toSdl(palette::withAlpha(iconColor, alpha)));
}

}  // namespace frontend

namespace frontend {

void UiKit::area(const SDL_FRect& rect, std::string name, std::function<void()> onClick,
                 std::string tooltip) {
    UiArea a;
    a.rect = rect;
    a.name = std::move(name);
    a.tooltip = std::move(tooltip);
    a.onClick = std::move(onClick);
    hits.add(std::move(a));
}

void UiKit::textButton(const SDL_FRect& rect, const std::string& str, engine::Color fill,
                       float alpha, std::string name, std::function<void()> onClick, bool enabled,
                       float designSize) {
    const bool hovered = enabled && hover.x >= rect.x && hover.x < rect.x + rect.w &&
                         hover.y >= rect.y && hover.y < rect.y + rect.h;
    const engine::Color shown = enabled ? (hovered ? lerp(fill, palette::kWhite, 0.12f) : fill)
                                        : lerp(fill, palette::kBackground, 0.5f);
    panel(rect, shown, alpha);
    const std::string translated = engine::translate(str);
    const int size = fontSize(designSize);
    // A text wider than its button does not fit, in whichever language it is shown.
    if (drawing && static_cast<float>(text.get(translated, size).width) > rect.w - px(4))
        hits.addMisfit({translated, "is wider than " + name});
    // Already translated, so it bypasses label(), which would translate it again.
    shownLabel(translated, rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f - px(designSize * 0.6f),
               designSize, palette::withAlpha(enabled ? palette::kText : palette::kTextDim, alpha),
               TextAlign::Center);
    UiArea a;
    a.rect = rect;
    a.name = std::move(name);
    a.onClick = std::move(onClick);
    a.text = translated;
    // A disabled button still gets its area: at() finds it and it blocks what lies beneath, while
    // pressable() passes over it.
    a.enabled = enabled;
    hits.add(std::move(a));
}

void UiKit::cover(const std::string& name, float width, float height, float dim) {
    // Must come before the new area is added, or that area would be marked covered too. Having no
    // click handler, it catches presses without counting as a control.
    hits.coverAll();
    if (drawing && dim > 0) batch.rect({0, 0, width, height}, toSdl({0, 0, 0, dim}));
    area({0, 0, width, height}, name + ".cover", {});
}

void UiKit::heldArea(const SDL_FRect& rect, std::string name,
                     std::function<void(PixelPoint, bool)> onHold,
                     std::function<void()> onRelease) {
    UiArea a;
    a.rect = rect;
    a.name = std::move(name);
    a.onHold = std::move(onHold);
    a.onRelease = std::move(onRelease);
    hits.add(std::move(a));
}

}  // namespace frontend
