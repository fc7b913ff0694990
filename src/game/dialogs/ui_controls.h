#pragma once
// Headless models of the controls a dialog carries; the front end draws them and turns clicks
// and typing into these calls.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/callback.h"

namespace game {

struct Button {
    engine::Callback<> onClick;
    void click() const { onClick.raise(); }
};

// What a field takes as it is typed into: a number field never holds a letter.
enum class TextChars : std::uint8_t {
    Any,
    WholeNumber,  // digits and a sign
    Number,       // digits, a sign, a decimal point and an exponent
};

// Each field says how long a text it holds: a name, an id, a number and instructions differ.
struct TextInput {
    explicit TextInput(std::size_t limit, TextChars takes = TextChars::Any)
        : maxBytes(limit), chars(takes) {}
    std::string text;
    std::size_t maxBytes;  // typing stops here
    TextChars chars;
};

// Whether the field takes the character as typed.
constexpr bool takesChar(TextChars chars, char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (chars) {
        case TextChars::Any:
            return true;
        case TextChars::WholeNumber:
            return digit || c == '-' || c == '+';
        case TextChars::Number:
            return digit || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }
    return true;
}

}  // namespace game
