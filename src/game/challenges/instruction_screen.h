#pragma once
// The dialog with the open level's instructions; it opens with every level and again from the
// toolbox's level info button.
#include <string>

#include "game/dialogs/dialog.h"

namespace game {

class InstructionScreen final : public Dialog {
  public:
    InstructionScreen(engine::Scene& scene, DialogStack& stack)
        : Dialog(scene, stack, DialogId::Instructions) {}

    void setInstructionText(const std::string& instructions) {
        text = instructions;
        insText = instructions;
    }
    void show() {
        open();
        insText = text;
    }

    std::string insText;  // the label's text
    std::string text;
};

}  // namespace game
