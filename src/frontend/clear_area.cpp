/*
 * Shrinks a rectangle by at most one cut per control. Each cut works on what the earlier ones
 * left, so the order of the controls can change the result.
 */
#include "frontend/clear_area.h"

#include <algorithm>

namespace frontend {

SDL_FRect clearOfControls(SDL_FRect window, std::span<const SDL_FRect> controls) {
    float left = window.x, top = window.y, right = window.x + window.w,
          bottom = window.y + window.h;
    for (const SDL_FRect& control : controls) {
        const float cLeft = control.x, cTop = control.y, cRight = control.x + control.w,
                    cBottom = control.y + control.h;
        // A control without area, or one that only touches an edge, cuts nothing.
        if (control.w <= 0 || control.h <= 0 || cRight <= left || cLeft >= right ||
            cBottom <= top || cTop >= bottom)
            continue;
        const float width = right - left, height = bottom - top;
        // What is left of the rectangle after each cut.
        const float keepRight = (right - cRight) * height, keepLeft = (cLeft - left) * height;
        const float keepBelow = (bottom - cBottom) * width, keepAbove = (cTop - top) * width;
        // In a 100 by 100 window, a control 20 wide and 10 high at the top left would leave 8000
        // to its right and 9000 below, so top moves to 10.
        const float best = std::max({keepRight, keepLeft, keepBelow, keepAbove});
        if (best == keepBelow) {
            top = cBottom;
        } else if (best == keepAbove) {
            bottom = cTop;
        } else if (best == keepRight) {
            left = cRight;
        } else {
            right = cLeft;
        }
    }
    // A control that covers all that is left would give negative sizes; they become 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace frontend
