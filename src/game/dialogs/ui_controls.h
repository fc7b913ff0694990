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

struct TextInput {
    std::string text;
    std::size_t maxBytes = 120;  // typing stops here
};

}  // namespace game
