#pragma once
// The settings dialog from the home screen: sound on or off and its volume, fullscreen, the
// language, and a reset of the challenge progress behind a yes-or-cancel question. Every change
// is written to the settings file at once and raised to the front end, which applies it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "game/dialogs/dialog.h"
#include "game/settings/settings.h"

namespace game {

class ConfirmDialog;
class NotificationController;
class SaveStore;

class SettingsScreen final : public Dialog {
  public:
    struct Collaborators {
        ConfirmDialog& confirmDialog;
        SaveStore& saves;
        NotificationController& notifications;
    };
    SettingsScreen(engine::Scene& scene, DialogStack& stack, Collaborators with)
        : Dialog(scene, stack, DialogId::Settings), with_(with) {}

    void show() { open(); }

    // Reads the settings file; a damaged one leaves the defaults and tells the player.
    void load(std::filesystem::path file, bool (*knownLanguage)(const std::string&));
    const Settings& settings() const { return settings_; }

    void toggleSound();
    // Steps of Settings::kVolumeStep, up or down, within 0 and the full volume.
    void changeVolume(int steps);
    void toggleFullscreen();
    void chooseLanguage(const std::string& code);
    // The window's size and place as the player left it; kept without a notice.
    void rememberWindow(const WindowPlace& place);
    // Asks first; on yes every challenge level but the first is locked again. Saved circuits
    // are the player's own work and stay.
    void askToResetProgress();

    // After every change, once written.
    engine::Callback<const Settings&> changed;

  private:
    void store(const Settings& next);
    void resetProgress();

    Collaborators with_;
    Settings settings_;
    std::filesystem::path file_;
    bool toldWriteFailure_ = false;
};

}  // namespace game
