#pragma once
// The game's command-line flags. Parsing never exits the program: a bad flag comes back as an
// error text that main prints with the usage.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace frontend {

struct WindowSize {
    int width = 1280;
    int height = 720;
    friend bool operator==(WindowSize, WindowSize) = default;
};

struct LaunchOptions {
    std::optional<std::filesystem::path> loadFile;  // a circuit command string to rebuild at start
    bool simulate = false;          // switch the simulation on once the board is built
    std::optional<double> seconds;  // game time to run before exiting
    std::optional<std::filesystem::path> screenshot;
    WindowSize size;
    std::optional<std::filesystem::path> dataDir;
    bool touch = false;  // touch input: fingers, the move-screen button and the zoom slider
    bool showHelp = false;
};

struct LaunchError {
    std::string message;
};

std::variant<LaunchOptions, LaunchError> parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

}  // namespace frontend
