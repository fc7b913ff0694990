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

// A block of the board by its column and row, (0, 0) the lower-left one.
struct BoardCell {
    int x = 0;
    int y = 0;
    friend bool operator==(BoardCell, BoardCell) = default;
};

// One step of a scripted run: press a named control, type into the focused input, or tap or
// drag on the board with the pointer, as a player's mouse or finger does.
struct ScriptStep {
    enum class Kind { Press, Type, BoardTap, BoardDrag };
    ScriptStep(Kind stepKind, std::string text, BoardCell down = {}, BoardCell up = {})
        : kind(stepKind), value(std::move(text)), from(down), to(up) {}
    Kind kind = Kind::Press;
    std::string value;  // the control, the text, or the board step as it was written
    BoardCell from;     // board steps: where the pointer goes down
    BoardCell to;       // and where it comes up
    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};
// `board.tap:X,Y` or `board.drag:X1,Y1:X2,Y2`; none for any other text.
std::optional<ScriptStep> boardStep(const std::string& text);

// The build profiles; Desktop is the desktop game's own settings.
enum class Profile { Desktop, PhoneRelease, PhoneLogs, Dev };
std::optional<Profile> profileNamed(const std::string& name);

struct LaunchOptions {
    std::optional<std::filesystem::path> loadFile;  // a circuit command string to rebuild at start
    bool simulate = false;          // switch the simulation on once the board is built
    std::optional<double> seconds;  // game time to run before exiting
    std::optional<std::filesystem::path> screenshot;
    WindowSize size;
    bool sizeChosen = false;  // --size was given: the remembered window size does not apply
    std::optional<std::filesystem::path> dataDir;
    bool touch = false;  // touch input: fingers, the move-screen button and the zoom slider
    bool showHelp = false;
    bool showVersion = false;
    std::vector<ScriptStep> steps;  // --press and --type, in the order given
    std::optional<std::filesystem::path> uiDump;
    std::optional<Profile> profile;
    bool logToStderr = false;
    std::optional<std::string> cloudUrl;  // the cloud database's base address
    // A share code (or a link holding one) to open at start, as "Play a code" opens it.
    std::optional<std::string> playCode;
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
