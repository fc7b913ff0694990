#pragma once
// The dialogs on screen, bottom first: each stands on its layer, the order of DialogId, so a
// level's instructions opened from the level details stay under them. The top one takes the
// keys and is the one Escape closes. A dialog stands in the stack from its show until it has
// slid out.
#include <span>
#include <vector>

namespace game {

class Dialog;

class DialogStack {
  public:
    DialogStack() = default;
    DialogStack(const DialogStack&) = delete;
    DialogStack& operator=(const DialogStack&) = delete;

    // Bottom first.
    std::span<const Dialog* const> open() const { return open_; }
    const Dialog* top() const { return open_.empty() ? nullptr : open_.back(); }

  private:
    friend class Dialog;
    // Showing a dialog that stands in the stack, while it slides out, keeps it there once.
    void raise(const Dialog& dialog);
    void remove(const Dialog& dialog);

    std::vector<const Dialog*> open_;
};

}  // namespace game
