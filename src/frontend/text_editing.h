#pragma once
// Typing into a dialog's text input: a caret, a selection, Ctrl+A, Ctrl+C, Ctrl+V, Enter to
// confirm and Escape to cancel. The dialog that shows an input offers it every frame. One input
// of the frame has the focus: the first one offered while none has it, taking it with its whole
// text selected (so typing replaces a proposed name and the arrow keys keep it), or the one the
// player clicked. The others show their text and nothing else.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/dialogs/ui_controls.h"

namespace frontend {

struct TextInputActions {
    std::function<void()> confirm;
    std::function<void()> cancel;
};

class TextEditing {
  public:
    // Layout: an input shown this frame. Call endLayout once all screens are laid out.
    void offer(game::TextInput& input, TextInputActions actions);
    void endLayout();
    // A click on a shown input moves the focus to it, its caret at the end.
    void focus(game::TextInput& input);

    game::TextInput* focused() const { return input_; }
    // Answers whether the key was for the input.
    bool handleKey(const SDL_KeyboardEvent& key);
    void handleText(const char* utf8);
    // Replaces the whole text, as a script's --type does.
    void replaceText(const std::string& text);
    // A click in the input: the caret goes to the byte nearest that point of the text.
    void placeCaret(std::size_t byteIndex);

    std::size_t caret() const { return caret_; }
    std::size_t selectionStart() const { return std::min(caret_, anchor_); }
    std::size_t selectionEnd() const { return std::max(caret_, anchor_); }

    // How far the focused input's text is scrolled left, in pixels, so that its caret at
    // caretX (from the text's start) stays inside a field showing visibleWidth of a text
    // textWidth wide. The scroll moves only as far as the caret needs.
    float scrollToShowCaret(float caretX, float textWidth, float visibleWidth);

  private:
    struct Offered {
        game::TextInput* input = nullptr;
        TextInputActions actions;
    };
    void take(game::TextInput& input, std::size_t caret, std::size_t anchor);
    void insert(const std::string& text);
    void eraseSelection();
    std::size_t previous(std::size_t at) const;
    std::size_t next(std::size_t at) const;

    game::TextInput* input_ = nullptr;  // the focus
    std::vector<Offered> offered_;      // this layout's inputs, in order
    std::vector<Offered> shown_;        // the last finished layout's, which clicks land on
    TextInputActions actions_;          // the focused input's, as its dialog laid it out last
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    float scroll_ = 0;
};

}  // namespace frontend
