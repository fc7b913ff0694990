#include "frontend/dialog_frame.h"

#include <algorithm>
#include <cmath>

#include "frontend/palette.h"

namespace frontend {

DialogFrame dialogFrame(ScreenContext& c, const game::SaveScreen& dialog, float designWidth,
                        float designHeight, const std::string& name) {
    UiKit& ui = c.ui;
    const float alpha = std::clamp(dialog.backgroundAlpha, 0.0f, 1.0f);
    ui.cover(name, c.width(), c.height(), 0.55f * alpha);
    const float pw = std::min(ui.px(designWidth), c.width() - ui.px(16));
    const float ph = std::min(ui.px(designHeight), c.height() - ui.px(16));
    // The base moves the panel's local y in pixels, upwards; the window's y runs down.
    const float lift = dialog.dialogPanelLocalPosition.y - dialog.dialogOriginalPos.y;
    const SDL_FRect panel{(c.width() - pw) * 0.5f, (c.height() - ph) * 0.5f - lift, pw, ph};
    ui.panel(panel, palette::kPanel, 1);
    ui.area(panel, name + ".panel", {});
    return {panel, 1};
}

void dialogTitle(UiKit& ui, const DialogFrame& f, const std::string& text) {
    ui.label(text, f.panel.x + f.panel.w * 0.5f, f.panel.y + ui.px(16), 20,
             palette::withAlpha(palette::kText, f.alpha), TextAlign::Center);
}

std::vector<std::string> wrapText(TextCache& text, const std::string& str, int pixelSize,
                                  float maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= str.size()) {
        std::size_t space = str.find(' ', at);
        if (space == std::string::npos) space = str.size();
        const std::string word = str.substr(at, space - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && static_cast<float>(text.get(longer, pixelSize).width) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = space + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

float paragraph(UiKit& ui, const std::string& str, float x, float y, float maxWidth,
                float designSize, engine::Color color, TextAlign align) {
    const int size = ui.fontSize(designSize);
    const float lineHeight = static_cast<float>(size) * 1.35f;
    for (const std::string& line : wrapText(ui.text, str, size, maxWidth)) {
        ui.label(line, x, y, designSize, color, align);
        y += lineHeight;
    }
    return y;
}

void textInputField(ScreenContext& c, const SDL_FRect& rect, game::TextInput& input,
                    const std::string& name, TextInputActions actions, float alpha) {
    UiKit& ui = c.ui;
    TextEditing& editing = c.editing;
    editing.offer(input, std::move(actions));
    const bool focused = editing.focused() == &input;
    ui.panel(rect, {0.05f, 0.06f, 0.08f, 1}, alpha);
    const float pad = ui.px(10);
    const int size = ui.fontSize(17);
    const float textY = rect.y + (rect.h - static_cast<float>(size) * 1.2f) * 0.5f;
    auto widthOf = [&](std::size_t bytes) {
        return bytes == 0
                   ? 0.0f
                   : static_cast<float>(ui.text.get(input.text.substr(0, bytes), size).width);
    };
    if (ui.drawing && focused && editing.selectionEnd() > editing.selectionStart()) {
        const float from = widthOf(editing.selectionStart()), to = widthOf(editing.selectionEnd());
        ui.batch.rect({rect.x + pad + from, textY, to - from, static_cast<float>(size) * 1.2f},
                      toSdl(palette::withAlpha({0.2f, 0.45f, 0.8f, 1}, alpha)));
    }
    ui.label(input.text, rect.x + pad, textY, 17, palette::withAlpha(palette::kText, alpha));
    // The caret blinks twice a second, and stays lit while the player types.
    if (ui.drawing && focused && std::fmod(c.time, 1.0) < 0.6) {
        const float x = rect.x + pad + widthOf(editing.caret());
        ui.batch.rect({x, textY, std::max(1.0f, ui.px(2)), static_cast<float>(size) * 1.2f},
                      toSdl(palette::withAlpha(palette::kAccent, alpha)));
    }
    UiArea area;
    area.rect = rect;
    area.name = name;
    area.onClick = [&editing, &input] { editing.placeCaret(input.text.size()); };
    area.text = input.text;
    ui.hits.add(std::move(area));
}

}  // namespace frontend
