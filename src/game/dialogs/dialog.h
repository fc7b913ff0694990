#pragma once
// What every dialog shares: a background that fades in, a panel that slides up from below the
// window, a cancel button, and its place in the session's dialog stack while it is on screen.
// A dialog of the game derives from it and adds its own controls; the front end draws it by
// its id. To add one: a DialogId, a class with a constructor that takes the scene and the
// stack, and a layout in the front end's table of screens.
#include <cstdint>

#include "engine/callback.h"
#include "engine/tweens.h"
#include "game/dialogs/dialog_id.h"
#include "game/dialogs/dialog_stack.h"
#include "game/dialogs/ui_controls.h"

namespace engine {
class Scene;
}

namespace game {

enum class CloseReason : std::uint8_t { CancelButton, Other };
enum class DialogState : std::uint8_t { Hidden, Showing, Shown, Hiding };

class Dialog {
  public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kSlideDelaySeconds = 0.3;

    Dialog(engine::Scene& scene, DialogStack& stack, DialogId id);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    DialogId id() const { return id_; }
    DialogState state() const;
    void hide() { hideScreen(CloseReason::Other); }
    void hideScreen(CloseReason reason);

    Button cancelButton;
    // Raised once per close by the cancel button, after the panel has slid away.
    engine::Callback<> onCloseAction;

    // What the front end draws: the background's fade and the panel's slide, each from 0 to 1.
    // At slide 0 the panel waits a window's height below its place; at 1 it is at rest.
    bool mainCanvasActive = false;
    float backgroundAlpha = 0;
    float slide = 0;

  protected:
    // Each dialog's own show fills its controls and calls this.
    void open();
    // Runs when the slide-out ends, before the canvas goes off: a list dialog drops its rows.
    virtual void onSlidOut() {}

  private:
    void killTweens();

    engine::Scene& scene_;
    DialogStack& stack_;
    DialogId id_;
    engine::TweenId fadeTween_;
    engine::TweenId slideTween_;
    bool hiding_ = false;
    bool closedByCancel_ = false;
    engine::Subscription cancelled_;
};

}  // namespace game
