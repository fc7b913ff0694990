/*
 * Lays out sliding dialogs and the text in them. dialogFrame dims the window and places the panel,
 * and the other layout functions position their contents from the rectangle it returns. wrapText
 * and fitText measure candidate strings through the text cache to break or shorten them, and
 * paragraph draws the wrapped lines. layoutTextFieldDialog puts the pieces together: frame, title,
 * prompt, one input field and two buttons. The click handlers hold pointers or references to the
 * dialog and its input, so both must outlive them.
 */
#include "frontend/dialog_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/translation.h"
#include "frontend/palette.h"

namespace frontend {

DialogFrame dialogFrame(ScreenContext& c, const game::Dialog& dialog, float designWidth,
                        float designHeight, const std::string& name) {
    UiKit& ui = c.ui;
    const float alpha = std::clamp(dialog.backgroundAlpha, 0.0f, 1.0f);
    ui.cover(name, c.width(), c.height(), 0.55f * alpha);
    // Capped at the window less 16 design pixels; as the panel is centred, at least 8 stay free on
    // each side.
    const float pw = std::min(ui.px(designWidth), c.width() - ui.px(16));
    const float ph = std::min(ui.px(designHeight), c.height() - ui.px(16));
    // Until the slide ends the panel stands lower, by up to the window's height.
    const float drop = (1 - dialog.slide) * c.height();
    // At slide 1 the panel rests in the middle. At slide 0.75 in a window 720 pixels high it still
    // stands 180 lower.
    const SDL_FRect panel{(c.width() - pw) * 0.5f, (c.height() - ph) * 0.5f + drop, pw, ph};
    ui.panel(panel, palette::kPanel, 1);
    ui.area(panel, name + ".panel", {});
    return {panel, 1};
}

float listDesignHeight(const ScreenContext& c, float designHeight) {
    // Dividing by the scale turns window pixels into design pixels. A window 1120 design pixels
    // high has 400 beyond 720 and adds 300 to the dialog; at 720 or less nothing is added.
    const float extra = std::max(0.0f, c.height() / c.ui.scale - 720);
    return designHeight + extra * 0.75f;
}

void dialogTitle(UiKit& ui, const DialogFrame& f, const std::string& text) {
    ui.label(text, f.panel.x + f.panel.w * 0.5f, f.panel.y + ui.px(16), 20,
             palette::withAlpha(palette::kText, f.alpha), TextAlign::Center);
}

namespace {

// A unit after a number, as in "7.05 V" or "220 Ω", trailing punctuation aside.
bool isUnit(std::string_view word) {
    // Only this local view is shortened, so the caller's word keeps its punctuation: "V." matches
    // "V" and is still printed with its full stop.
    while (!word.empty() && std::string_view(".,;:!?)").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    constexpr std::string_view kUnits[] = {"V",  "mV", "µV", "A",  "mA", "µA", "W",
                                           "mW", "Ω",  "kΩ", "MΩ", "s",  "ms", "%"};
    return std::find(std::begin(kUnits), std::end(kUnits), word) != std::end(kUnits);
}

bool endsInDigit(std::string_view word) {
    return !word.empty() && word.back() >= '0' && word.back() <= '9';
}

// The words of one line of text; a number and its unit make one, so no line ends between them.
std::vector<std::string> unbreakableWords(const std::string& str) {
    // "at 7.05 V now" becomes "at", "7.05 V", "now". Two spaces in a row yield an empty word
    // between them, which lets wrapText put both spaces back when it joins the words.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at <= str.size()) {
        std::size_t space = str.find(' ', at);
        if (space == std::string::npos) space = str.size();
        std::string word = str.substr(at, space - at);
        if (!words.empty() && endsInDigit(words.back()) && isUnit(word)) {
            words.back() += " " + word;
        } else {
            words.push_back(std::move(word));
        }
        at = space + 1;
    }
    return words;
}

}  // namespace

std::vector<std::string> wrapText(TextCache& text, const std::string& english, int pixelSize,
                                  float maxWidth) {
    // Translated before measuring, because the breaks depend on the words actually shown.
    const std::string str = engine::translate(english);
    const auto width = [&](const std::string& s) {
        return static_cast<float>(text.get(s, pixelSize).width);
    };
    std::vector<std::string> lines;
    // Each line break starts a new line; within a line, words go on while they fit.
    std::size_t start = 0;
    // With no further break, end is the text's size and start passes it, which ends the loop. An
    // empty line between two breaks adds nothing to the result.
    while (start <= str.size()) {
        std::size_t end = str.find('\n', start);
        if (end == std::string::npos) end = str.size();
        std::string line;
        for (std::string word : unbreakableWords(str.substr(start, end - start))) {
            // A word wider than the whole line is cut where it reaches the edge.
            while (word.size() > 1 && width(word) > maxWidth) {
                // The line gathered so far goes out first, so the pieces of the long word follow
                // it in reading order.
                if (!line.empty()) lines.push_back(std::exchange(line, {}));
                // Starting at 1 means each round shortens the word, so the loop ends even when the
                // width is too small for anything.
                std::size_t fits = 1;
                while (fits + 1 < word.size() && width(word.substr(0, fits + 1)) <= maxWidth)
                    ++fits;
                lines.push_back(word.substr(0, fits));
                word.erase(0, fits);
            }
            const std::string longer = line.empty() ? word : line + " " + word;
            // The test for an empty line keeps a blank entry from being pushed before the first
            // word.
            if (!line.empty() && width(longer) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string fitText(TextCache& text, const std::string& str, int pixelSize, float maxWidth) {
    const auto fits = [&](const std::string& candidate) {
        return static_cast<float>(text.get(candidate, pixelSize).width) <= maxWidth;
    };
    if (fits(str)) return str;
    // The byte offsets where a character starts; the longest start that fits is found by halves,
    // so a long name costs a few measurements, not one per character.
    std::vector<std::size_t> starts;
    // In UTF-8 the later bytes of a character have 10 as their top two bits. "kΩ" takes three
    // bytes but has starts only at 0 and 1, so no cut can split the Ω.
    for (std::size_t i = 0; i < str.size(); ++i) {
        if ((static_cast<unsigned char>(str[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    const std::string ellipsis = "\u2026";
    // high is a count known not to fit, at first the whole text. If five of eight characters fit,
    // the search tries 4, 6 and 5 and ends with low at 5. low at 0 is never measured, so a very
    // narrow width gives the ellipsis alone.
    std::size_t low = 0, high = starts.size();  // str.substr(0, starts[low]) always fits
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        if (fits(str.substr(0, starts[mid]) + ellipsis)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return str.substr(0, starts[low]) + ellipsis;
}

float paragraph(UiKit& ui, const std::string& str, float x, float y, float maxWidth,
                float designSize, engine::Color color, TextAlign align) {
    const int size = ui.fontSize(designSize);
    const float lineHeight = lineSpacing(size);
    // Taken before y moves, so every line carries the same place, that of the paragraph's first
    // line.
    const TextPlace place{PixelPoint{x, y + lineHeight * 0.5f}};
    for (const std::string& line : wrapText(ui.text, str, size, maxWidth)) {
        ui.shownLabel(line, x, y, designSize, color, align, place);
        y += lineHeight;
    }
    // At a font size of 20 a line takes 27 pixels, so three lines answer y + 81; a text without
    // lines answers y unchanged.
    return y;
}

namespace {

// Drawing inside a rectangle only; the renderer's clip before it comes back at the end.
class ClipScope {
  public:
    ClipScope(GeometryBatch& batch, const SDL_FRect& rect) : batch_(batch) {
        SDL_Renderer* renderer = batch_.renderer();
        // Asked separately because the clip rectangle alone does not tell whether clipping was on.
        hadClip_ = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &previous_);
        // The clip applies when shapes reach the renderer, not when they are queued. Without this
        // flush, shapes queued earlier would be cut to the new rectangle.
        batch_.flush();
        const SDL_Rect clip{
            static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    ~ClipScope() {
        // Sends out what was queued inside the scope while its clip still holds; only then does
        // the earlier clip return, or none if there was none.
        batch_.flush();
        SDL_RenderSetClipRect(batch_.renderer(), hadClip_ ? &previous_ : nullptr);
    }
    // A copy would restore the clip a second time, at a moment of its own.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

  private:
    GeometryBatch& batch_;
    SDL_Rect previous_{};
    bool hadClip_ = false;
};

}  // namespace

void textInputField(ScreenContext& c, const SDL_FRect& rect, game::TextInput& input,
                    const std::string& name, TextInputActions actions, float alpha) {
    UiKit& ui = c.ui;
    TextEditing& editing = c.editing;
    editing.offer(input, std::move(actions));
    const bool focused = editing.focused() == &input;
    ui.panel(rect, {0.05f, 0.06f, 0.08f, 1}, alpha);
    const float pad = ui.px(10);
    const int size = ui.fontSize(17);
    const float lineHeight = static_cast<float>(size) * 1.2f;
    const float textY = rect.y + (rect.h - lineHeight) * 0.5f;
    // Caret and selection are byte offsets into the text, turned into pixels by measuring the text
    // before them. Offset 0 needs no measuring.
    auto widthOf = [&](std::size_t bytes) {
        return bytes == 0
                   ? 0.0f
                   : static_cast<float>(ui.text.get(input.text.substr(0, bytes), size).width);
    };
    const float caretWidth = std::max(1.0f, ui.px(2));
    // A text longer than the field slides left under it, so the caret is always in sight; a
    // field without the focus shows its text from the start.
    const SDL_FRect inside = inset(rect, ui.px(3));
    // The caret's own width is left out, so a caret after the last character still fits inside the
    // padding. A field narrower than its padding counts as 0.
    const float visible = std::max(0.0f, rect.w - 2 * pad - caretWidth);
    const float textX = rect.x + pad -
                        (focused ? editing.scrollToShowCaret(widthOf(editing.caret()),
                                                             widthOf(input.text.size()), visible)
                                 : 0.0f);
    // The clickable area below is added even when nothing is being drawn.
    if (ui.drawing) {
        ClipScope clip(ui.batch, inside);
        if (focused && editing.selectionEnd() > editing.selectionStart()) {
            // Two measurements from the start of the text give the highlight's edges, and it is
            // queued ahead of the text.
            const float from = widthOf(editing.selectionStart()),
                        to = widthOf(editing.selectionEnd());
            ui.batch.rect({textX + from, textY, to - from, lineHeight},
                          toSdl(palette::withAlpha({0.2f, 0.45f, 0.8f, 1}, alpha)));
        }
        ui.shownLabel(input.text, textX, textY, 17, palette::withAlpha(palette::kText, alpha),
                      TextAlign::Left, {.paragraphStart = {}, .clipped = true});
        // The caret blinks once a second.
        if (focused && std::fmod(c.time, 1.0) < 0.6) {
            // Shown for the first 0.6 of each second: at 3.7 s the remainder is 0.7 and the caret
            // is hidden.
            ui.batch.rect({textX + widthOf(editing.caret()), textY, caretWidth, lineHeight},
                          toSdl(palette::withAlpha(palette::kAccent, alpha)));
        }
    }
    UiArea area;
    area.rect = rect;
    area.name = name;
    area.onClick = [&editing, &input] { editing.focus(input); };
    area.text = input.text;
    ui.hits.add(std::move(area));
}

void layoutTextFieldDialog(ScreenContext& c, game::InputDialog& dialog,
                           const TextFieldDialog& spec) {
    UiKit& ui = c.ui;
    const DialogFrame f = dialogFrame(c, dialog, spec.designWidth, spec.designHeight, spec.name);
    dialogTitle(ui, f, spec.title);
    ui.label(spec.prompt, f.panel.x + ui.px(24), f.panel.y + ui.px(58), 14, palette::kTextDim);
    // A dialog that is sliding away still lays out both buttons, but passes them false here.
    const bool open = dialog.state() != game::DialogState::Hiding;
    game::InputDialog* d = &dialog;
    textInputField(c,
                   {f.panel.x + ui.px(24), f.panel.y + ui.px(82), f.panel.w - ui.px(48), ui.px(44)},
                   dialog.circuitNameInput, spec.inputName,
                   {[d] { d->saveButton.click(); }, [d] { d->cancelButton.click(); }}, 1);
    if (!spec.note.empty())
        ui.label(spec.note, f.panel.x + ui.px(24), f.panel.y + ui.px(136), 14, palette::kText);
    const float bw = ui.px(140), bh = ui.target(42), by = f.panel.y + f.panel.h - bh - ui.px(20);
    // spec.confirm replaces only the button's action; Enter in the field still clicks the save
    // button.
    std::function<void()> confirm = spec.confirm;
    if (!confirm) confirm = [d] { d->saveButton.click(); };
    ui.textButton({f.panel.x + f.panel.w - ui.px(24) - bw, by, bw, bh}, spec.confirmLabel,
                  palette::kGo, 1, spec.confirmName, std::move(confirm), open);
    // Measured from the panel's right edge in design pixels, the confirm button spans 24 to 164
    // and this one 176 to 316, which leaves a gap of 12.
    ui.textButton(
        {f.panel.x + f.panel.w - ui.px(36) - 2 * bw, by, bw, bh}, spec.cancelLabel,
        palette::kButton, 1, spec.cancelName, [d] { d->cancelButton.click(); }, open);
}

}  // namespace frontend
