#pragma once
// Headless models of the controls a dialog carries; the front end draws them and turns clicks
// and typing into these calls.
#include <string>

#include "engine/callback.h"

namespace game {

struct Button {
    engine::Callback<> onClick;
    void click() const { onClick.raise(); }
};

struct TextInput {
    std::string text;
};

}  // namespace game
