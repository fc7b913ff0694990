/*
 * Hands the field's text, as it stands at the click, to onSaveAction's subscribers.
 */
#include "game/dialogs/input_dialog.h"

namespace game {

InputDialog::InputDialog(engine::Scene& scene, DialogStack& stack, DialogId id,
                         std::size_t maxBytes)
    : Dialog(scene, stack, id),
      circuitNameInput(maxBytes),
      confirmed_(
          saveButton.onClick.subscribe([this] { onSaveAction.raise(circuitNameInput.text); })) {}

// Replaces whatever an earlier showing left in the field.
void InputDialog::show(const std::string& text) {
    open();
    circuitNameInput.text = text;
}

}  // namespace game
