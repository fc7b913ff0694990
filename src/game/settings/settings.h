#pragma once
// The player's settings: sound, fullscreen, language and where the window was. Kept in their own
// file of the data folder, apart from the save record, so a damaged one never costs progress.
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Where the window was: its size and place as a plain window, and whether it filled the
// screen's work area (maximized) over them.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool maximized = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

struct Settings {
    static constexpr int kMaxVolume = 100;
    static constexpr int kVolumeStep = 10;
    static inline const std::string fileName = "settings.json";

    bool soundOn = true;
    int volume = 100;  // 0 to kMaxVolume: effects and the fan's hum
    bool fullscreen = false;
    std::string language;  // a language code of the game's; empty follows the system's locale
    std::optional<WindowPlace> window;  // where the window was left, once known

    // The share of full loudness sounds play at: 0 when muted.
    float soundGain() const {
        return soundOn ? static_cast<float>(volume) / static_cast<float>(kMaxVolume) : 0.0f;
    }
    friend bool operator==(const Settings&, const Settings&) = default;
};

struct SettingsRead {
    Settings settings;
    // Empty when the file was read whole or was not there; else what was wrong with it. The
    // settings then hold the defaults for everything that could not be read.
    std::string problem;
};

// knownLanguage says which language codes the game has; any other is a damaged value.
SettingsRead readSettings(const std::filesystem::path& file,
                          bool (*knownLanguage)(const std::string&));
std::string settingsJson(const Settings& settings);
// Replaces the file atomically; the reason when it could not.
[[nodiscard]] std::optional<std::string> writeSettings(const std::filesystem::path& file,
                                                       const Settings& settings);

}  // namespace game
