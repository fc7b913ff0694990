#pragma once
// Drawing helpers for the interface: panels, icon buttons, text, in drawable pixels scaled by
// the window's interface scale. The same layout code runs on frames that are not drawn (a
// headless run draws only its last frame) to keep the clickable areas current; `drawing`
// then turns the painting off.
#include <algorithm>
#include <optional>
#include <string>

#include "frontend/geometry_batch.h"
#include "frontend/icons.h"
#include "frontend/sprite_cache.h"
#include "frontend/text_cache.h"
#include "frontend/ui_hit_map.h"

namespace frontend {

// The smallest control a finger hits reliably, in points (SDL window coordinates).
inline constexpr float kFingertipPoints = 44;

// How a label is measured against the panels around it: by its own start; by the start of its
// paragraph's first line, so a paragraph stays in the panel it begins in; or not at all, for a
// text cut at its field's edges.
struct TextPlace {
    std::optional<PixelPoint> paragraphStart;
    bool clipped = false;
};

struct UiKit {
    GeometryBatch& batch;
    SpriteCache& sprites;
    TextCache& text;
    UiHitMap& hits;
    float scale = 1;  // interface pixels per design pixel
    // Touch mode: the shortest side a control may have, in pixels; 0 with a mouse.
    float fingertip = 0;
    bool drawing = true;
    PixelPoint hover{-1, -1};  // the mouse, for the lighter look of the button under it

    float px(float designPixels) const { return designPixels * scale; }
    // A side of a control: px(), but never under a fingertip in touch mode.
    float target(float designPixels) const { return std::max(px(designPixels), fingertip); }
    int fontSize(float designPixels) const;
    // The design size, at most designSize and no less than three quarters of it, at which a text
    // in the player's language is at most maxWidth pixels wide: a long word in one language
    // (a part's name in a tile) is drawn a little smaller instead of running out.
    float fittingSize(const std::string& shown, float designSize, float maxWidth);

    void panel(const SDL_FRect& rect, engine::Color fill, float alpha = 1);
    // Text is drawn at once, above every geometry queued so far, in the player's language.
    int label(const std::string& english, float x, float y, float designSize, engine::Color color,
              TextAlign align = TextAlign::Left);
    // The same for a text already in the player's language (a line of a wrapped paragraph).
    int shownLabel(const std::string& shown, float x, float y, float designSize,
                   engine::Color color, TextAlign align = TextAlign::Left, TextPlace place = {});
    void iconButton(const SDL_FRect& rect, Icon icon, engine::Color background,
                    engine::Color iconColor, float alpha = 1);
    void area(const SDL_FRect& rect, std::string name, std::function<void()> onClick,
              std::string tooltip = {});
    // A button with words on it; a disabled one is drawn dim and ignores clicks.
    void textButton(const SDL_FRect& rect, const std::string& text, engine::Color fill, float alpha,
                    std::string name, std::function<void()> onClick, bool enabled = true,
                    float designSize = 15);
    // A screen that hides what was laid out before it: a full-window area that takes every
    // press, dimmed by `dim` (0 draws nothing).
    void cover(const std::string& name, float width, float height, float dim);
    void heldArea(const SDL_FRect& rect, std::string name,
                  std::function<void(PixelPoint, bool)> onHold, std::function<void()> onRelease);
};

SDL_FRect inset(const SDL_FRect& r, float by);
PixelPoint centreOf(const SDL_FRect& r);

}  // namespace frontend
