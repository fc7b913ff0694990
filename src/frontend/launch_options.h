#pragma once
// The game's command-line flags. Parsing never exits the program: a bad flag comes back as an
// error text that main prints with the usage.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/config/main_config.h"

namespace frontend {

struct WindowSize {
    int width = 1280;
    int height = 720;
    friend bool operator==(WindowSize, WindowSize) = default;
};

// One step of a scripted run: press a named control, or type into the focused input.
struct ScriptStep {
    enum class Kind { Press, Type };
    Kind kind = Kind::Press;
    std::string value;
    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

// The build profiles; Desktop is the desktop game's own settings.
enum class Profile { Desktop, PhoneRelease, PhoneLogs, Dev };
std::optional<Profile> profileNamed(const std::string& name);

struct LaunchOptions {
    std::optional<std::filesystem::path> loadFile;  // a circuit command string to rebuild at start
    bool simulate = false;          // switch the simulation on once the board is built
    std::optional<double> seconds;  // game time to run before exiting
    std::optional<std::filesystem::path> screenshot;
    WindowSize size;
    std::optional<std::filesystem::path> dataDir;
    bool touch = false;  // touch input: fingers, the move-screen button and the zoom slider
    bool showHelp = false;
    std::vector<ScriptStep> steps;  // --press and --type, in the order given
    std::optional<std::filesystem::path> uiDump;
    std::optional<Profile> profile;
    bool logToStderr = false;
    std::optional<std::string> cloudUrl;  // the cloud database's base address
};

struct LaunchError {
    std::string message;
};

std::variant<LaunchOptions, LaunchError> parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

// The start-up configuration of a run: the profile of --profile, else of VOLTWORK_PROFILE
// (envProfile, null when unset), else the desktop game's own settings; --touch on top.
std::variant<game::MainConfig, LaunchError> startupConfig(const LaunchOptions& options,
                                                          const char* envProfile);

}  // namespace frontend
