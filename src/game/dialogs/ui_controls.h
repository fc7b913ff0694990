#pragma once
// Headless models of the controls a dialog carries; the front end draws them and turns clicks
// and typing into these calls.
#include <cstddef>
#include <string>

#include "engine/callback.h"

namespace game {

struct Button {
    engine::Callback<> onClick;
    void click() const { onClick.raise(); }
};

// Each field says how long a text it holds: a name, an id, a number and instructions differ.
struct TextInput {
    explicit TextInput(std::size_t limit) : maxBytes(limit) {}
    std::string text;
    std::size_t maxBytes;  // typing stops here
};

}  // namespace game
