/*
 * Reads the player's settings from a JSON file and writes them back. Reading is lenient: each
 * value is checked on its own, a missing or bad one keeps its default, and only the first problem
 * found is reported. The window's place is the exception, taken whole or not at all.
 * settingsJson() and readSettings() must use the same key names, or a saved value is lost at the
 * next start.
 */
#include "game/settings/settings.h"

#include <nlohmann/json.hpp>

#include "game/save/file_io.h"

namespace game {
namespace {

using nlohmann::json;

// A settings file is a few lines; anything far larger is not one.
constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;

// Copies one value into its field if it has the right type and passes the check. A missing key is
// no problem, so older or shortened files still load. The value goes through a local first, which
// leaves the field untouched when the conversion throws or the check fails.
template <typename T, typename Check>
void take(const json& document, const char* key, T& field, std::string& problem, Check valid) {
    const auto found = document.find(key);
    if (found == document.end()) return;
    try {
        T value = found->get<T>();
        if (valid(value)) {
            field = std::move(value);
            return;
        }
    } catch (const json::exception&) {
    }
    // Reached by a failed check and by a wrong type alike. With both "volume" and "language" bad,
    // only 'volume' is named, since it is read first.
    if (problem.empty()) problem = std::string("'") + key + "' holds no usable value";
}

// For fields where the type test in take() is check enough.
bool anyValue(const auto&) {
    return true;
}

}  // namespace

// Always returns settings that can be used, whatever the file holds; the problem text says what
// was passed over. knownLanguage is called for any non-empty language, so it must not be null.
SettingsRead readSettings(const std::filesystem::path& file,
                          bool (*knownLanguage)(const std::string&)) {
    SettingsRead read;
    std::error_code error;
    // No file means plain defaults and no problem. A failed lookup counts as no file, because the
    // error code overload does not throw.
    if (!std::filesystem::exists(file, error)) return read;
    const FileText text = readWholeFile(file, kMaxSettingsBytes);
    if (!text.text) {
        read.problem = text.error;
        return read;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // ends in the same refusal.
    const json document = json::parse(*text.text, nullptr, false);
    if (!document.is_object()) {
        read.problem = "it is not a JSON object";
        return read;
    }
    Settings& s = read.settings;
    take(document, "soundOn", s.soundOn, read.problem, anyValue<bool>);
    take(document, "volume", s.volume, read.problem,
         [](int v) { return v >= 0 && v <= Settings::kMaxVolume; });
    take(document, "fullscreen", s.fullscreen, read.problem, anyValue<bool>);
    take(document, "language", s.language, read.problem,
         [knownLanguage](const std::string& code) { return code.empty() || knownLanguage(code); });
    if (const auto window = document.find("window"); window != document.end()) {
        WindowPlace place;
        // Kept apart from read.problem so that an earlier bad value, say the volume, does not cost
        // the player a good window place.
        std::string windowProblem;
        const bool isObject = window->is_object();
        if (isObject) {
            // Sizes run from 1 to 65536, while positions may be negative, down to -65535.
            const auto positive = [](int v) { return v > 0 && v <= 65536; };
            const auto anywhere = [](int v) { return v > -65536 && v < 65536; };
            take(*window, "x", place.x, windowProblem, anywhere);
            take(*window, "y", place.y, windowProblem, anywhere);
            take(*window, "width", place.width, windowProblem, positive);
            take(*window, "height", place.height, windowProblem, positive);
            take(*window, "maximized", place.maximized, windowProblem, anyValue<bool>);
        }
        // The sizes are tested again because take() reports nothing for a missing key. A width of
        // -5 sets windowProblem, and the whole place is dropped even if x and y are good.
        if (isObject && windowProblem.empty() && place.width > 0 && place.height > 0) {
            s.window = place;
        } else if (read.problem.empty()) {
            read.problem = "'window' holds no usable value";
        }
    }
    return read;
}

// This JSON type sorts its keys, so the file lists them alphabetically and not in the order given
// here. The window is left out when none is set.
std::string settingsJson(const Settings& s) {
    json document = {{"soundOn", s.soundOn},
                     {"volume", s.volume},
                     {"fullscreen", s.fullscreen},
                     {"language", s.language}};
    if (s.window) {
        document["window"] = {{"x", s.window->x},
                              {"y", s.window->y},
                              {"width", s.window->width},
                              {"height", s.window->height},
                              {"maximized", s.window->maximized}};
    }
    return document.dump(2) + "\n";
}

std::optional<std::string> writeSettings(const std::filesystem::path& file,
                                         const Settings& settings) {
    std::error_code error;
    // The error is not looked at: if the folder cannot be made, the write below is what fails. It
    // also lets a bare file name through, whose parent path is empty.
    std::filesystem::create_directories(file.parent_path(), error);
    return writeFileAtomically(file, settingsJson(settings));
}

}  // namespace game
