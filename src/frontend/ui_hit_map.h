#pragma once
// The interface's clickable areas of the frame, topmost last. The board only sees a gesture
// that starts on no area; a press on an area is a click when it is released on the same area.
// A screen that covers what lies under it (a dialog, the home screen) marks every area laid out
// before it as covered: still there, so nothing under a dialog reacts, but no longer visible.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/screen_transform.h"
#include "frontend/text_fit.h"

namespace frontend {

struct UiArea {
    SDL_FRect rect{};
    std::string name;     // stable, so tests and tools can click by name
    std::string tooltip;  // shown while the mouse rests on the area
    std::function<void()> onClick;
    // Held controls (the move-screen button, the zoom slider) act on press (pressed true),
    // while the pointer moves (false), and on release, instead of on a click.
    std::function<void(PixelPoint, bool pressed)> onHold;
    std::function<void()> onRelease;
    std::string text;  // what the control shows, if it shows words
    bool enabled = true;
    bool covered = false;

    bool isControl() const { return onClick || onHold; }
};

// A label of the frame, as the player reads it.
struct UiText {
    std::string text;
    SDL_FRect rect{};
    PixelPoint anchor;             // where its panel is looked for (see FittedText)
    bool clipped = false;          // cut at its control's edges (a text field's), so it always fits
    std::size_t panelsBefore = 0;  // set by addText
};

class UiHitMap {
  public:
    // A new frame in a window of that size.
    void clear(SDL_FRect window) {
        areas_.clear();
        texts_.clear();
        panels_.clear();
        misfits_.clear();
        window_ = window;
        layerStart_ = {};
    }
    void add(UiArea area) { areas_.push_back(std::move(area)); }
    void coverAll();
    // Measures the texts laid out since the last cover or close against the panels of the same
    // stretch. What follows is drawn over them without hiding them (a notice, a tooltip) and is
    // measured on its own.
    void closeLayer();
    const UiArea* at(PixelPoint p) const;
    const UiArea* find(const std::string& name) const;
    // A control of that name that the player can see and press now.
    const UiArea* pressable(const std::string& name) const;
    const std::vector<UiArea>& areas() const { return areas_; }

    // Only frames that are drawn have texts and panels; the texts are measured against the
    // panels of their layer.
    void addText(UiText text) {
        text.panelsBefore = panels_.size();
        texts_.push_back(std::move(text));
    }
    const std::vector<UiText>& texts() const { return texts_; }
    void addPanel(const SDL_FRect& rect) { panels_.push_back(rect); }
    void addMisfit(TextMisfit misfit) { misfits_.push_back(std::move(misfit)); }
    // The texts that do not fit, once the frame's last layer is closed.
    const std::vector<TextMisfit>& misfits() const { return misfits_; }

  private:
    struct LayerStart {
        std::size_t texts = 0, panels = 0;
    };
    void measureLayer();

    std::vector<UiArea> areas_;
    std::vector<UiText> texts_;
    std::vector<SDL_FRect> panels_;
    std::vector<TextMisfit> misfits_;
    SDL_FRect window_{};
    LayerStart layerStart_;
};

}  // namespace frontend
