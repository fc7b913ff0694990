#pragma once
// A dialog of one text field over a confirm and a cancel button: naming a new circuit, typing a
// share code, showing one to copy.
#include <cstddef>
#include <string>

#include "game/common/text_limits.h"
#include "game/dialogs/dialog.h"

namespace game {

class InputDialog final : public Dialog {
  public:
    InputDialog(engine::Scene& scene, DialogStack& stack, DialogId id,
                std::size_t maxBytes = kMaxCircuitNameBytes);

    // Opens with the text in its field.
    void show(const std::string& text);

    Button saveButton;
    TextInput circuitNameInput;

    // Confirming leaves the dialog open: the subscriber decides what happens next.
    engine::Callback<const std::string&> onSaveAction;

  private:
    engine::Subscription confirmed_;
};

}  // namespace game
