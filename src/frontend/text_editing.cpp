/*
 * Keeps one focused text input and edits its UTF-8 text in place. During layout, dialogs offer
 * their inputs; endLayout then drops a focus that was not offered again, hands it to the first
 * input offered, and keeps the list for later clicks. Between layouts, key and text events change
 * the text through insert and eraseSelection. Caret and anchor are byte offsets, equal when
 * nothing is selected, and the editing steps move them by whole characters.
 */
#include "frontend/text_editing.h"

#include <algorithm>

namespace frontend {
namespace {

// UTF-8 bytes after a character's first have 10 as their top two bits.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts a text at a whole character no later than maxBytes, and drops line breaks and other
// control characters (a name is one line) and what the field does not take.
std::string cleaned(const std::string& text, std::size_t maxBytes, game::TextChars chars) {
    std::string out;
    for (char c : text) {
        // The cast matters where char is signed: the bytes of accented letters would be negative
        // and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        if (!game::takesChar(chars, c)) continue;
        out.push_back(c);
    }
    if (out.size() <= maxBytes) return out;
    // With "né" (three bytes) and a limit of 2, the cut lands inside the é and steps back to 1,
    // leaving "n".
    std::size_t cut = maxBytes;
    while (cut > 0 && continuationByte(out[cut])) --cut;
    out.resize(cut);
    return out;
}

}  // namespace

// Leaves actions_ alone, so each caller sets them for the new input. The test for no focus has to
// come before input_ is assigned.
void TextEditing::take(game::TextInput& input, std::size_t caret, std::size_t anchor) {
    if (!input_) SDL_StartTextInput();
    input_ = &input;
    caret_ = caret;
    anchor_ = anchor;
    scroll_ = 0;
}

void TextEditing::offer(game::TextInput& input, TextInputActions actions) {
    if (!input_) take(input, input.text.size(), 0);
    // Copied at each layout so that Enter and Escape run the dialog's latest callbacks; the
    // original is moved into the list below.
    if (input_ == &input) actions_ = actions;
    offered_.push_back({&input, std::move(actions)});
}

void TextEditing::focus(game::TextInput& input) {
    // Clicks arrive between layouts, when offered_ has already been emptied, so the search is in
    // shown_. An input not shown there is ignored.
    const auto shown = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const Offered& o) { return o.input == &input; });
    if (shown == shown_.end()) return;
    if (input_ != &input) take(input, 0, 0);
    actions_ = shown->actions;
    placeCaret(input.text.size());
}

void TextEditing::endLayout() {
    // Compares addresses only, so an input that went away with its dialog is not read here.
    const bool stillShown = std::any_of(offered_.begin(), offered_.end(),
                                        [&](const Offered& o) { return o.input == input_; });
    if (!stillShown) {
        // The focused input went with its dialog: the next one shown takes the focus at once.
        input_ = nullptr;
        actions_ = {};
        if (!offered_.empty()) {
            Offered& first = offered_.front();
            take(*first.input, first.input->text.size(), 0);
            actions_ = first.actions;
        }
    }
    shown_ = std::move(offered_);
    offered_.clear();
    if (input_) {
        // The text may have been shortened from outside since the last edit.
        caret_ = std::min(caret_, input_->text.size());
        anchor_ = std::min(anchor_, input_->text.size());
    }
}

float TextEditing::scrollToShowCaret(float caretX, float textWidth, float visibleWidth) {
    // With scroll 0, the caret at 250 and 200 pixels visible, the scroll becomes 50. The second
    // clamp then pulls it back if the text has become too short to fill the field.
    scroll_ = std::clamp(scroll_, caretX - visibleWidth, caretX);
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, textWidth - visibleWidth));
    return scroll_;
}

std::size_t TextEditing::previous(std::size_t at) const {
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuationByte(input_->text[at])) --at;
    return at;
}

std::size_t TextEditing::next(std::size_t at) const {
    const std::string& text = input_->text;
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && continuationByte(text[at])) ++at;
    return at;
}

void TextEditing::eraseSelection() {
    const std::size_t from = selectionStart(), to = selectionEnd();
    input_->text.erase(from, to - from);
    caret_ = anchor_ = from;
}

void TextEditing::insert(const std::string& text) {
    // The selection goes first because its bytes count as room: a full 10-byte field with 4
    // selected accepts 4 new ones.
    eraseSelection();
    const std::size_t limit = input_->maxBytes;
    // The comparison keeps the unsigned subtraction from wrapping when the text is already over
    // its limit.
    const std::size_t room = limit > input_->text.size() ? limit - input_->text.size() : 0;
    const std::string piece = cleaned(text, room, input_->chars);
    input_->text.insert(caret_, piece);
    caret_ = anchor_ = caret_ + piece.size();
}

void TextEditing::replaceText(const std::string& text) {
    if (!input_) return;
    input_->text = cleaned(text, input_->maxBytes, input_->chars);
    caret_ = anchor_ = input_->text.size();
}

void TextEditing::placeCaret(std::size_t byteIndex) {
    if (!input_) return;
    byteIndex = std::min(byteIndex, input_->text.size());
    // An index inside a character moves back to its first byte; the end of the text is a valid
    // place as it is.
    while (byteIndex > 0 && byteIndex < input_->text.size() &&
           continuationByte(input_->text[byteIndex]))
        --byteIndex;
    caret_ = anchor_ = byteIndex;
}

void TextEditing::handleText(const char* utf8) {
    if (input_ && utf8) insert(utf8);
}

bool TextEditing::handleKey(const SDL_KeyboardEvent& key) {
    if (!input_) return false;
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    std::string& text = input_->text;
    // With Shift the anchor stays and the selection grows; without it both ends move together.
    auto moveTo = [&](std::size_t at) {
        caret_ = at;
        if (!shift) anchor_ = at;
    };
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (actions_.confirm) actions_.confirm();
            return true;
        case SDLK_ESCAPE:
            if (actions_.cancel) actions_.cancel();
            return true;
        case SDLK_LEFT:
            // Without Shift, an arrow key first collapses a selection to its edge instead of
            // stepping a character.
            moveTo(!shift && caret_ != anchor_ ? selectionStart() : previous(caret_));
            return true;
        case SDLK_RIGHT:
            moveTo(!shift && caret_ != anchor_ ? selectionEnd() : next(caret_));
            return true;
        case SDLK_HOME:
            moveTo(0);
            return true;
        case SDLK_END:
            moveTo(text.size());
            return true;
        case SDLK_BACKSPACE:
            // With nothing selected, the character before the caret is selected and then erased;
            // at the start of the text nothing happens.
            if (caret_ == anchor_) anchor_ = previous(caret_);
            eraseSelection();
            return true;
        case SDLK_DELETE:
            if (caret_ == anchor_) anchor_ = next(caret_);
            eraseSelection();
            return true;
        default:
            break;
    }
    // Reported as handled, so that typing a letter does not also trigger a game shortcut.
    if (!ctrl) return true;  // plain keys arrive as text events
    switch (key.keysym.sym) {
        case SDLK_a:
            anchor_ = 0;
            caret_ = text.size();
            return true;
        case SDLK_c:
            if (caret_ != anchor_)
                SDL_SetClipboardText(
                    text.substr(selectionStart(), selectionEnd() - selectionStart()).c_str());
            return true;
        case SDLK_v:
            if (char* clip = SDL_GetClipboardText()) {
                // insert copies what it keeps, so the clipboard string, which SDL allocated, can
                // be freed right after.
                insert(clip);
                SDL_free(clip);
            }
            return true;
        default:
            // Ctrl+Q and the like still reach the game.
            return false;
    }
}

}  // namespace frontend
