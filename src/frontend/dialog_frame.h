#pragma once
// The look every sliding dialog shares: the background dims as the dialog base fades it in, and
// the panel rides on the base's slide, coming up from below the window.
#include <functional>
#include <string>
#include <vector>

#include "frontend/screens.h"
#include "game/dialogs/input_dialog.h"

namespace frontend {

struct DialogFrame {
    SDL_FRect panel;
    float alpha;  // the background's fade, for the panel's contents
};

// Covers what lies below and lays out the panel, designWidth by designHeight at rest in the
// middle of the window. Controls of the panel are named `name` + "." + their role.
DialogFrame dialogFrame(ScreenContext& c, const game::Dialog& dialog, float designWidth,
                        float designHeight, const std::string& name);
void dialogTitle(UiKit& ui, const DialogFrame& f, const std::string& text);
// The design height of a list dialog: designHeight in a landscape window, taller in a taller
// one (a phone held upright), so more rows show at once.
float listDesignHeight(const ScreenContext& c, float designHeight);
// The text as it fits in one line of the width: cut at a whole character with an ellipsis when
// it is too long.
std::string fitText(TextCache& text, const std::string& str, int pixelSize, float maxWidth);
// Lines of at most maxWidth pixels, broken between words (a word longer than that keeps its
// own line).
std::vector<std::string> wrapText(TextCache& text, const std::string& str, int pixelSize,
                                  float maxWidth);
// From one line of a paragraph to the next, at a font's pixel size.
inline float lineSpacing(int pixelSize) {
    return static_cast<float>(pixelSize) * 1.35f;
}
// Draws wrapped text from y down; answers the y below the last line.
float paragraph(UiKit& ui, const std::string& str, float x, float y, float maxWidth,
                float designSize, engine::Color color, TextAlign align = TextAlign::Left);

// A one-line input: its text, the caret and the selection while it has the focus. A click in
// it focuses it; Enter runs confirm and Escape cancel.
void textInputField(ScreenContext& c, const SDL_FRect& rect, game::TextInput& input,
                    const std::string& name, TextInputActions actions, float alpha);

// A dialog of one text field over two buttons (naming a circuit, typing a code, showing one).
// Enter in the field presses the dialog's save button and Escape its cancel button, whatever
// the buttons are labelled.
struct TextFieldDialog {
    float designWidth;
    float designHeight;
    std::string name;  // the dialog's own controls are named name + "." + their role
    std::string title;
    std::string prompt;
    std::string inputName;
    std::string confirmLabel;
    std::string confirmName;
    std::function<void()> confirm = {};  // none: the dialog's save button
    std::string cancelLabel;
    std::string cancelName;
    std::string note = {};  // a line under the field, when there is one
};
void layoutTextFieldDialog(ScreenContext& c, game::InputDialog& dialog,
                           const TextFieldDialog& spec);

}  // namespace frontend
