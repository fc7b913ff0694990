#pragma once
// The dialog with the open level's instructions; it opens with every level and again from the
// toolbox's level info button.
#include <string>

#include "game/dialogs/save_screen.h"

namespace game {

class InstructionScreen final : public SaveScreen {
  public:
    using SaveScreen::SaveScreen;

    void setCircuitName(const std::string&) override {}
    void setInstructionText(const std::string& instructions) {
        text = instructions;
        insText = instructions;
    }
    void show() {
        SaveScreen::show("");
        insText = text;
    }

    std::string insText;  // the label's text
    std::string text;
};

}  // namespace game
