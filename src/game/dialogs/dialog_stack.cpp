/*
 * Keeps the open dialogs sorted by id, as non-owning pointers.
 */
#include "game/dialogs/dialog_stack.h"

#include <algorithm>

#include "game/dialogs/dialog.h"

namespace game {

void DialogStack::raise(const Dialog& dialog) {
    remove(dialog);
    const auto above =
        std::upper_bound(open_.begin(), open_.end(), dialog.id(),
                         [](DialogId id, const Dialog* standing) { return id < standing->id(); });
    open_.insert(above, &dialog);
}

// Does nothing for an absent dialog, so raise and ~Dialog can call it unconditionally.
void DialogStack::remove(const Dialog& dialog) {
    std::erase(open_, &dialog);
}

}  // namespace game
