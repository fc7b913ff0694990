/*
 * Every change copies the held settings, alters the copy and hands it to store(), which keeps it,
 * writes the file if a path is known and then raises changed. load() supplies that path and the
 * starting values, and does not raise changed itself. A progress reset takes another way: it edits
 * the save record and leaves the settings alone.
 */
#include "game/settings/settings_screen.h"

#include <algorithm>

#include "engine/app_log.h"
#include "game/notifications/notification_controller.h"
#include "game/save/save_store.h"
#include "game/shell/confirm_dialog.h"

namespace game {

void SettingsScreen::load(std::filesystem::path file, bool (*knownLanguage)(const std::string&)) {
    file_ = std::move(file);
    SettingsRead read = readSettings(file_, knownLanguage);
    settings_ = std::move(read.settings);
    if (read.problem.empty()) return;
    APP_LOG("[settings] " << file_.filename().string() << " could not be read (" << read.problem
                          << "); the defaults are used");
    with_.notifications.displayWarningMessage(
        "Your settings could not be read, so the game uses its defaults.", NotifyTime::MEDIUM);
}

void SettingsScreen::store(const Settings& next) {
    settings_ = next;
    // With no path set, the change still holds for this run and is still raised.
    if (!file_.empty()) {
        if (auto problem = writeSettings(file_, settings_)) {
            APP_LOG("[settings] not written: " << *problem);
            // Later failures go to the log alone, as the flag is not cleared again. The new
            // settings stay in force even when they could not be written.
            if (!toldWriteFailure_) {
                toldWriteFailure_ = true;
                with_.notifications.displayWarningMessage(
                    "Could not save the settings: " + *problem, NotifyTime::MEDIUM);
            }
        }
    }
    changed.raise(settings_);
}

void SettingsScreen::toggleSound() {
    Settings next = settings_;
    next.soundOn = !next.soundOn;
    store(next);
}

void SettingsScreen::changeVolume(int steps) {
    Settings next = settings_;
    // One step up from 95 would be 105 and is held to 100; one step down from 0 stays at 0.
    next.volume = std::clamp(next.volume + steps * Settings::kVolumeStep, 0, Settings::kMaxVolume);
    // Turning the volume up is asking to hear it.
    if (steps > 0) next.soundOn = true;
    // At 100 with the sound on, a step up changes nothing, so nothing is written or raised.
    if (next != settings_) store(next);
}

void SettingsScreen::toggleFullscreen() {
    Settings next = settings_;
    next.fullscreen = !next.fullscreen;
    store(next);
}

void SettingsScreen::chooseLanguage(const std::string& code) {
    if (code == settings_.language) return;
    Settings next = settings_;
    next.language = code;
    store(next);
}

void SettingsScreen::rememberWindow(const WindowPlace& place) {
    // A place without a width or height is dropped, so the last usable one stays.
    if (settings_.window == place || place.width <= 0 || place.height <= 0) return;
    Settings next = settings_;
    next.window = place;
    store(next);
}

void SettingsScreen::askToResetProgress() {
    with_.confirmDialog.show({"Reset progress",
                              "Every challenge level but the first will be locked again. Your "
                              "saved circuits stay.",
                              "Reset",
                              "Cancel",
                              {0.62f, 0.2f, 0.2f, 1},
                              0.25,
                              [this] { resetProgress(); }});
}

void SettingsScreen::resetProgress() {
    SaveDAO& record = with_.saves.load();
    // Sets both ways: the first level ends unlocked even if it was locked before.
    for (std::size_t i = 0; i < record.levels.size(); ++i) record.levels[i].locked = i != 0;
    if (!with_.saves.save(record)) return;  // the player has been told why
    APP_LOG("[settings] challenge progress reset");
    with_.notifications.displayWarningMessage(
        "Progress reset: the challenges start again at level 1.", NotifyTime::MEDIUM);
}

}  // namespace game
