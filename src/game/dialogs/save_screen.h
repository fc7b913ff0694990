#pragma once
// The sliding dialog: a background that fades in, a panel that slides up from below the screen,
// a text input, a confirm and a cancel button. Plain, it asks for a new circuit's name; as a
// base it carries the help, level status, retry and editor dialogs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/tweens.h"
#include "game/common/text_limits.h"
#include "game/dialogs/ui_controls.h"

namespace engine {
class Scene;
}

namespace game {

enum class CloseReason : std::uint8_t { CancelButton, Other };
enum class DialogState : std::uint8_t { Hidden, Showing, Shown, Hiding };

class SaveScreen {
  public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kSlideDelaySeconds = 0.3;

    explicit SaveScreen(engine::Scene& scene) : scene_(scene) {}
    virtual ~SaveScreen();
    SaveScreen(const SaveScreen&) = delete;
    SaveScreen& operator=(const SaveScreen&) = delete;

    // Scene start. Subclasses call this first, then wire their own controls.
    virtual void start();
    // Subclasses without a name input override this to leave their input alone.
    virtual void setCircuitName(const std::string& name);

    void show(const std::string& circuitName);
    void hide() { hideScreen(CloseReason::Other); }
    void hideScreen(CloseReason reason);

    DialogState state() const;

    Button saveButton;
    Button cancelButton;
    TextInput circuitNameInput{kMaxCircuitNameBytes};

    // Confirming leaves the dialog open: the subscriber decides what happens next.
    engine::Callback<const std::string&> onSaveAction;
    // Raised once per close by the cancel button, after the panel has slid away.
    engine::Callback<> onCloseAction;

    // What the front end draws: the background's fade and the panel's slide, each from 0 to 1.
    // At slide 0 the panel waits a window's height below its place; at 1 it is at rest.
    bool mainCanvasActive = false;
    float backgroundAlpha = 0;
    float slide = 0;

  protected:
    // Runs when the slide-out ends, before the canvas goes off: a list dialog drops its rows.
    virtual void onSlidOut() {}

  private:
    void killTweens();

    engine::Scene& scene_;
    engine::TweenId fadeTween_;
    engine::TweenId slideTween_;
    bool hiding_ = false;
    bool closedByCancel_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
