#include "game/dialogs/dialog.h"

#include "engine/scene.h"

namespace game {

Dialog::Dialog(engine::Scene& scene, DialogStack& stack, DialogId id)
    : scene_(scene), stack_(stack), id_(id), cancelled_(cancelButton.onClick.subscribe([this] {
          hideScreen(CloseReason::CancelButton);
      })) {}

Dialog::~Dialog() {
    killTweens();
    stack_.remove(*this);
}

void Dialog::killTweens() {
    scene_.tweens().kill(fadeTween_);
    scene_.tweens().kill(slideTween_);
}

void Dialog::open() {
    // Interrupting a slide-out drops its completion, so the canvas stays up and no close is
    // reported for a dialog that ends shown.
    killTweens();
    hiding_ = false;
    closedByCancel_ = false;
    mainCanvasActive = true;
    stack_.raise(*this);
    backgroundAlpha = 0;
    fadeTween_ = scene_.tweens().fade(backgroundAlpha, 1.0f, kFadeSeconds);
    slide = 0;
    slideTween_ = scene_.tweens().moveLocalY(slide, 1, kSlideSeconds, kSlideDelaySeconds,
                                             engine::Ease::OutExpo);
}

void Dialog::hideScreen(CloseReason reason) {
    killTweens();
    hiding_ = true;
    // A second hide during the slide-out must neither lose nor repeat the cancel's report.
    closedByCancel_ = closedByCancel_ || reason == CloseReason::CancelButton;
    fadeTween_ = scene_.tweens().fade(backgroundAlpha, 0.0f, kFadeSeconds);
    slideTween_ =
        scene_.tweens().moveLocalY(slide, 0, kSlideSeconds, 0, engine::Ease::InExpo, [this] {
            hiding_ = false;
            onSlidOut();
            mainCanvasActive = false;
            stack_.remove(*this);
            const bool report = closedByCancel_;
            closedByCancel_ = false;
            if (report) onCloseAction.raise();
        });
}

DialogState Dialog::state() const {
    if (!mainCanvasActive) return DialogState::Hidden;
    if (hiding_) return DialogState::Hiding;
    const bool animating =
        scene_.tweens().isActive(fadeTween_) || scene_.tweens().isActive(slideTween_);
    return animating ? DialogState::Showing : DialogState::Shown;
}

}  // namespace game
