// The game: a window that opens on the home screen. With --seconds, --press or --screenshot it
// runs headless-friendly on a fixed clock and exits; without, it plays until the player quits.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/version.h"
#include "frontend/circuit_file.h"
#include "frontend/game_app.h"
#include "frontend/game_log.h"
#include "frontend/launch_options.h"
#include "frontend/sdl_context.h"
#include "game/cloud/cloud_access.h"
#include "game/cloud/curl_http_client.h"
#include "game/proving/share_level.h"

namespace {

bool writeUiDump(frontend::GameApp& app, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << app.describeInterface();
    out.flush();
    if (out) return true;
    std::fprintf(stderr, "voltwork: cannot write the ui dump %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = frontend::parseLaunchOptions(args);
    if (auto* error = std::get_if<frontend::LaunchError>(&parsed)) {
        std::fprintf(stderr, "voltwork: %s\n%s", error->message.c_str(),
                     frontend::launchUsage().c_str());
        return 2;
    }
    const auto& options = std::get<frontend::LaunchOptions>(parsed);
    if (options.showHelp) {
        std::fputs(frontend::launchUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("voltwork %.*s\n", static_cast<int>(engine::kVersion.size()),
                    engine::kVersion.data());
        return 0;
    }
    auto configured = frontend::startupConfig(options, std::getenv("VOLTWORK_PROFILE"));
    if (auto* error = std::get_if<frontend::LaunchError>(&configured)) {
        std::fprintf(stderr, "voltwork: %s\n", error->message.c_str());
        return 2;
    }
    game::MainConfig config = std::get<game::MainConfig>(configured);
    if (options.dataDir) engine::setPersistentDataPath(*options.dataDir);

    // The log goes to its file from the first line on; a profile without logs writes none.
    game::MainConfig resolved = config;
    resolved.resolve();
    engine::AppLog::setStderr(options.logToStderr);
    if (engine::AppLog::enabled()) {
        if (const std::string problem = frontend::openGameLog(engine::persistentDataPath());
            !problem.empty()) {
            std::fprintf(stderr, "voltwork: %s\n", problem.c_str());
        }
    }

    std::string circuit;
    if (options.loadFile) {
        frontend::CircuitFileRead read = frontend::readCircuitFile(*options.loadFile);
        if (!read.error.empty()) {
            std::fprintf(stderr, "voltwork: %s\n", read.error.c_str());
            return 2;
        }
        circuit = std::move(read.text);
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
    std::optional<game::CurlHttpClient> cloudHttp;
    std::optional<game::CloudDatabase> cloud;
    if (!cloudAccess.access.baseUrl.empty()) {
        cloudHttp.emplace();
        cloud.emplace(*cloudHttp, cloudAccess.access.baseUrl);
    }

    std::string error;
    auto sdl = frontend::SdlContext::open("Voltwork", options.size,
                                          frontend::RendererChoice::Default, error);
    if (!sdl) {
        std::fprintf(stderr, "voltwork: %s\n", error.c_str());
        return 1;
    }
    const bool scripted = options.seconds || options.screenshot || !options.steps.empty();
    config.adSeed = game::launchAdSeed(scripted);
    frontend::GameApp app(*sdl, config, cloud ? &*cloud : nullptr);
    app.session().makeShareCode = game::makeShareCode;
    // A script's window is the script's own; a player's opens where it was left.
    if (!scripted && !options.sizeChosen) app.restoreWindowPlace();
    if (options.loadFile) {
        const frontend::CircuitFileCheck check = frontend::checkCircuitText(circuit);
        const std::string name = options.loadFile->filename().string();
        if (const std::string problem = frontend::describeProblems(check, name); !problem.empty()) {
            std::fprintf(stderr, "voltwork: %s (%s)\n", problem.c_str(),
                         check.firstProblem.c_str());
            app.session().notifications.displayWarningMessage(problem, game::NotifyTime::LONG);
            // A headless run that could draw nothing of the circuit must not look like success.
            if (check.nothingReadable() && scripted) return 1;
        }
        app.session().openBoardAtOnce();
        app.loadCircuit(circuit);
    }
    // A refused code leaves the game at home with the reason shown; a scripted run then fails,
    // as it could not play what it was asked to.
    if (options.playCode && !app.session().playShareCode(*options.playCode)) {
        const auto& shown = app.session().messagesShown();
        std::fprintf(stderr, "voltwork: the level code was refused: %s\n",
                     shown.empty() ? "" : shown.back().c_str());
        if (scripted) return 1;
    }
    if (options.simulate) app.simulateOnceBuilt();
    int exitCode = 0;
    if (scripted) {
        const frontend::RunResult result =
            app.runScripted({options.steps, options.seconds.value_or(0), options.screenshot});
        if (!result.error.empty()) std::fprintf(stderr, "voltwork: %s\n", result.error.c_str());
        exitCode = result.exitCode;
    } else {
        app.runInteractive();
    }
    if (options.uiDump && !writeUiDump(app, *options.uiDump) && exitCode == 0) exitCode = 1;
    engine::AppLog::flush();
    return exitCode;
}
