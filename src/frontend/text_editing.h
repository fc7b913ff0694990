#pragma once
// Typing into a dialog's text input: a caret, a selection, Ctrl+A, Ctrl+C, Ctrl+V, Enter to
// confirm and Escape to cancel. The dialog that shows an input offers it every frame; the
// first frame it appears it takes the focus with its whole text selected, so typing replaces
// a proposed name and the arrow keys keep it.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>

#include "game/dialogs/ui_controls.h"

namespace frontend {

struct TextInputActions {
    std::function<void()> confirm;
    std::function<void()> cancel;
};

class TextEditing {
  public:
    static constexpr std::size_t kMaxBytes = 120;

    // Layout: the input shown this frame. Call endLayout once all screens are laid out.
    void offer(game::TextInput& input, TextInputActions actions);
    void endLayout();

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

  private:
    void insert(const std::string& text);
    void eraseSelection();
    std::size_t previous(std::size_t at) const;
    std::size_t next(std::size_t at) const;

    game::TextInput* input_ = nullptr;
    game::TextInput* offered_ = nullptr;
    TextInputActions actions_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace frontend
