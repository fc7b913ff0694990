// The game: a window that opens on the home screen. With --seconds, --press or --screenshot it
// runs headless-friendly on a fixed clock and exits; without, it plays until the player quits.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "engine/version.h"
#include "frontend/game_app.h"
#include "frontend/game_start.h"
#include "frontend/launch_options.h"
#include "frontend/sdl_context.h"
#include "game/cloud/cloud_database.h"
#include "game/cloud/curl_http_client.h"
#include "game/proving/share_level.h"

namespace {

// The flush comes before the stream is tested because a full disk may only show once the buffered
// text is pushed out. A failed open ends in the same test, since writes to a failed stream do
// nothing.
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
        // Bad arguments exit with 2, while a window that cannot be opened exits with 1.
        return 2;
    }
    const auto& options = std::get<frontend::LaunchOptions>(parsed);
    if (options.showHelp) {
        std::fputs(frontend::launchUsage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        // The version is printed by length, so it need not end in a null character; the precision
        // argument of %.*s must be an int, hence the cast.
        std::printf("voltwork %.*s\n", static_cast<int>(engine::kVersion.size()),
                    engine::kVersion.data());
        return 0;
    }
    auto prepared = frontend::prepareStart(options, std::getenv("VOLTWORK_PROFILE"), std::nullopt);
    if (auto* error = std::get_if<frontend::StartError>(&prepared)) {
        std::fprintf(stderr, "voltwork: %s\n", error->message.c_str());
        return error->exitCode;
    }
    // A reference into `prepared`, which must therefore stay alive and unassigned until main
    // returns.
    const frontend::StartPlan& plan = std::get<frontend::StartPlan>(prepared);
    // Declared before `cloud`, which is built on this client, so that it is destroyed after it.
    // Both stay empty when the plan has no cloud address.
    std::optional<game::CurlHttpClient> cloudHttp;
    std::optional<game::CloudDatabase> cloud;
    if (!plan.cloudBaseUrl.empty()) {
        cloudHttp.emplace();
        cloud.emplace(*cloudHttp, plan.cloudBaseUrl);
    }

    std::string error;
    auto sdl = frontend::SdlContext::open("Voltwork", options.size,
                                          frontend::RendererChoice::Default, error);
    if (!sdl) {
        std::fprintf(stderr, "voltwork: %s\n", error.c_str());
        return 1;
    }
    // Declared after the window context and the cloud objects it is given, so it is destroyed
    // before them. Without a cloud it gets a null pointer.
    frontend::GameApp app(*sdl, plan.config, cloud ? &*cloud : nullptr);
    app.session().makeShareCode = game::makeShareCode;
    // A script's window is the script's own; a player's opens where it was left.
    if (!plan.scripted && !options.sizeChosen) app.restoreWindowPlace();
    if (auto problem = frontend::openAtStart(app, options, plan)) return problem->exitCode;
    int exitCode = 0;
    if (plan.scripted) {
        const frontend::RunResult result =
            app.runScripted({options.steps, options.seconds.value_or(0), options.screenshot});
        if (!result.error.empty()) std::fprintf(stderr, "voltwork: %s\n", result.error.c_str());
        exitCode = result.exitCode;
    } else {
        app.runInteractive();
    }
    // The dump is tried even after a failed run, but its own failure only replaces a zero: a run
    // that ended with 3 still exits with 3.
    if (options.uiDump && !writeUiDump(app, *options.uiDump) && exitCode == 0) exitCode = 1;
    // Waits until the lines logged so far are written; those logged later, as `app` is destroyed,
    // leave when the log's own static state is torn down.
    engine::AppLog::flush();
    return exitCode;
}
