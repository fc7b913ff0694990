#include "frontend/game_start.h"

#include <cstdio>
#include <utility>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "frontend/circuit_file.h"
#include "frontend/game_app.h"
#include "frontend/game_log.h"
#include "game/cloud/cloud_access.h"

namespace frontend {

std::variant<StartPlan, StartError> prepareStart(
    const LaunchOptions& options, const char* envProfile,
    const std::optional<std::filesystem::path>& platformDataFolder) {
    auto configured = startupConfig(options, envProfile);
    if (auto* error = std::get_if<LaunchError>(&configured)) return StartError{error->message};
    StartPlan plan;
    plan.config = std::get<game::MainConfig>(configured);
    plan.scripted = options.seconds || options.screenshot || !options.steps.empty();
    plan.config.adSeed = game::launchAdSeed(plan.scripted);
    if (options.dataDir) {
        engine::setPersistentDataPath(*options.dataDir);
    } else if (platformDataFolder) {
        engine::setPersistentDataPath(*platformDataFolder);
    }

    // The log goes to its file from the first line on; a profile without logs writes none.
    game::MainConfig resolved = plan.config;
    resolved.resolve();
    engine::AppLog::setStderr(options.logToStderr);
    if (engine::AppLog::enabled()) {
        if (const std::string problem = openGameLog(engine::persistentDataPath());
            !problem.empty()) {
            std::fprintf(stderr, "voltwork: %s\n", problem.c_str());
        }
    }

    if (options.loadFile) {
        CircuitFileRead read = readCircuitFile(*options.loadFile);
        if (!read.error.empty()) return StartError{read.error};
        plan.circuit = std::move(read.text);
    }

    // The cloud is a deployment setting; the game only reads it, so it needs no token.
    // An address that cannot be used is treated like one that cannot be reached: the game
    // starts on its own record.
    const game::CloudAccessRead cloudAccess = game::resolveCloudAccess(options.cloudUrl, {});
    if (!cloudAccess.error.empty()) {
        std::fprintf(stderr, "voltwork: %s; starting without the cloud\n",
                     cloudAccess.error.c_str());
        APP_LOG("[csync]" << cloudAccess.error << "; starting without the cloud");
    }
    plan.cloudBaseUrl = cloudAccess.access.baseUrl;
    return plan;
}

std::optional<StartError> openAtStart(GameApp& app, const LaunchOptions& options,
                                      const StartPlan& plan) {
    if (options.loadFile) {
        const CircuitFileCheck check = checkCircuitText(plan.circuit);
        const std::string name = options.loadFile->filename().string();
        if (const std::string problem = describeProblems(check, name); !problem.empty()) {
            std::fprintf(stderr, "voltwork: %s (%s)\n", problem.c_str(),
                         check.firstProblem.c_str());
            app.session().notifications.displayWarningMessage(problem, game::NotifyTime::LONG);
            // A headless run that could draw nothing of the circuit must not look like success.
            if (check.nothingReadable() && plan.scripted) return StartError{problem, 1};
        }
        app.session().openBoardAtOnce();
        app.loadCircuit(plan.circuit);
    }
    // A refused code leaves the game at home with the reason shown; a scripted run then fails,
    // as it could not play what it was asked to.
    if (options.playCode && !app.session().playShareCode(*options.playCode)) {
        const auto& shown = app.session().messagesShown();
        const std::string reason =
            "the level code was refused: " + (shown.empty() ? std::string() : shown.back());
        std::fprintf(stderr, "voltwork: %s\n", reason.c_str());
        if (plan.scripted) return StartError{reason, 1};
    }
    if (options.simulate) app.simulateOnceBuilt();
    return std::nullopt;
}

}  // namespace frontend
