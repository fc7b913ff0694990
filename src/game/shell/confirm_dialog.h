#pragma once
// The yes-or-cancel question the shell asks before it throws work away: a title, a message, two
// buttons in the asked colour, a fade in and out, and a third answer where there is a way to
// keep the work (Save). The positive and the third answers call back; the negative one only
// closes the dialog.
#include <functional>
#include <string>

#include "engine/tweens.h"
#include "engine/vec.h"
#include "game/input/fading_panel.h"

namespace game {

struct ConfirmQuestion {
    std::string title;
    std::string message;
    std::string positiveButtonText;
    std::string negativeButtonText;
    engine::Color buttonColor{};
    double fadeDuration = 0;
    std::function<void()> onPositive;
    // None when the question has no third answer.
    std::string alternativeButtonText{};
    std::function<void()> onAlternative{};
};

class ConfirmDialog {
  public:
    explicit ConfirmDialog(engine::Tweens& tweens) : panel_(tweens) {}

    // A question asked while another is open replaces it; the older one's answer is dropped.
    void show(ConfirmQuestion question);
    void choosePositive();
    void chooseNegative();
    void chooseAlternative();

    bool active() const { return panel_.active; }
    // Once answered the dialog only fades away: a second click must not answer twice.
    bool answered() const { return answered_; }
    float alpha() const { return panel_.alpha; }
    const ConfirmQuestion& question() const { return question_; }

  private:
    void close();

    FadingPanel panel_;
    ConfirmQuestion question_;
    bool answered_ = false;
};

}  // namespace game
