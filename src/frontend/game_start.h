#pragma once
// What the desktop game and the web page both do between their flags and the first frame, so the
// two start alike: the configuration, the log, the circuit of --load, the cloud address, and what
// is opened once the game exists.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "frontend/launch_options.h"
#include "game/config/main_config.h"

namespace frontend {

class GameApp;

struct StartPlan {
    game::MainConfig config;
    bool scripted = false;     // --seconds, --screenshot or a step: a run on the fixed clock
    std::string circuit;       // the text of --load, read before the window opens
    std::string cloudBaseUrl;  // empty: the game starts on its own record
};

struct StartError {
    std::string message;
    int exitCode = 2;
};

// envProfile is VOLTWORK_PROFILE (null when unset); saves live in --data-dir, else in
// platformDataFolder, else in the player's own data folder.
[[nodiscard]] std::variant<StartPlan, StartError> prepareStart(
    const LaunchOptions& options, const char* envProfile,
    const std::optional<std::filesystem::path>& platformDataFolder);

// Opens what the flags ask for once the game exists: --load's circuit, --play-code's level and
// --simulate. What could not be opened is told to the player; a scripted run that could not do
// what it was asked gets the error back.
[[nodiscard]] std::optional<StartError> openAtStart(GameApp& app, const LaunchOptions& options,
                                                    const StartPlan& plan);

}  // namespace frontend
