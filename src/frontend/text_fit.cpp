/*
 * Checks a layer's recorded texts against its recorded panels and reports at most one problem for
 * each text. The checks run from the window to the text's own panel, then the other panels, then
 * the earlier texts, and the first failure wins. Drawing order decides what a panel means to a
 * text: one drawn before it may be its background, one drawn after it can only cover it or crowd
 * it.
 */
#include "frontend/text_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace frontend {
namespace {

// Less than this in either direction is the rounding of glyph boxes, not a fault.
constexpr float kSlack = 1.0f;
// Words closer than this to a control beside them read as part of it.
constexpr float kGap = 4.0f;

bool contains(const SDL_FRect& outer, const SDL_FRect& inner) {
    return inner.x >= outer.x - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y >= outer.y - kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool holds(const SDL_FRect& r, PixelPoint p) {
    // The right and bottom edges are excluded, so a point on the border of two adjoining panels
    // belongs to one of them.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    // Negative when the rectangles are apart, which the test below also rejects.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string describe(const FittedPanel& panel) {
    if (!panel.name.empty()) return panel.name;
    const auto at = [](float v) { return std::to_string(std::lround(v)); };
    return "the panel at " + at(panel.rect.x) + "," + at(panel.rect.y) + " (" + at(panel.rect.w) +
           "\xC3\x97" + at(panel.rect.h) + ")";
}

}  // namespace

std::vector<TextMisfit> textMisfits(const std::vector<FittedText>& texts,
                                    const std::vector<FittedPanel>& panels, SDL_FRect window) {
    std::vector<TextMisfit> misfits;
    const auto area = [](const SDL_FRect& r) { return r.w * r.h; };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const FittedText& t = texts[i];
        // Clamped so that the indices below stay inside panels.
        const std::size_t before = std::min(t.panelsBefore, panels.size());
        const auto misfit = [&](std::string problem) {
            misfits.push_back({t.text, std::move(problem)});
        };
        if (!contains(window, t.rect)) {
            misfit("runs out of the window");
            continue;
        }
        std::optional<std::size_t> own;
        for (std::size_t p = 0; p < before; ++p) {
            // Of nested panels the smallest wins, so a button's label is held to the button and
            // not to the dialog around it. On equal areas the earlier one stays.
            if (holds(panels[p].rect, t.anchor) &&
                (!own || area(panels[p].rect) < area(panels[*own].rect)))
                own = p;
        }
        if (own && !contains(panels[*own].rect, t.rect)) {
            misfit("runs out of " + describe(panels[*own]));
            continue;
        }
        std::optional<std::string> problem;
        // Widened sideways only. A text ending at 100 beside a button starting at 102 reaches 104
        // here; that overlap of 2 exceeds kSlack and is reported, while a button at 103 passes.
        const SDL_FRect near{t.rect.x - kGap, t.rect.y, t.rect.w + 2 * kGap, t.rect.h};
        for (std::size_t p = 0; p < panels.size() && !problem; ++p) {
            // A panel under the text that holds it whole, or that its own panel lies over, is
            // its background; any other must stay clear of it.
            const bool under = p < before;
            if (p == own || (under && (contains(panels[p].rect, t.rect) || (own && p < *own))))
                continue;
            if (overlap(panels[p].rect, t.rect)) {
                problem =
                    (under ? "runs over the edge of " : "is hidden under ") + describe(panels[p]);
            } else if (overlap(panels[p].rect, near)) {
                problem = "almost touches " + describe(panels[p]);
            }
        }
        // Looking only at earlier texts reports each overlapping pair once, against the later
        // text.
        for (std::size_t j = 0; j < i && !problem; ++j) {
            if (overlap(texts[j].rect, t.rect)) problem = "runs over '" + texts[j].text + "'";
        }
        if (problem) misfit(std::move(*problem));
    }
    return misfits;
}

}  // namespace frontend
