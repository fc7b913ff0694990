// The game as a web page: the desktop game's start-up with the flags from the page's query
// string (page.js passes them as arguments), saves in the browser's IndexedDB (mounted by the
// page at the data folder before main runs), and one turn of the loop per display frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_log.h"
#include "engine/install_paths.h"
#include "frontend/game_app.h"
#include "frontend/game_start.h"
#include "frontend/launch_options.h"
#include "frontend/sdl_context.h"
#include "game/cloud/cloud_database.h"
#include "game/proving/share_level.h"
#include "web/fetch_http_client.h"
#include "web/page_readings.h"

namespace {

// Where the page mounts IndexedDB; --data-dir may name another folder of the page's file system.
constexpr const char* kPageDataFolder = "/data";

struct Page {
    std::unique_ptr<frontend::SdlContext> sdl;
    std::optional<web::FetchHttpClient> cloudHttp;
    std::optional<game::CloudDatabase> cloud;
    std::unique_ptr<frontend::GameApp> app;
    std::string lastDump;
};

Page& page() {
    static Page instance;
    return instance;
}

void turn(void*) {
    page().app->interactiveTurn(emscripten_get_now() / 1000.0);
    engine::AppLog::endFrame();
}

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "voltwork: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0));
        },
        message.c_str());
    return code;
}

}  // namespace

// The interface as --ui-dump writes it, for the page's scripts and tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* voltwork_ui_dump() {
    Page& p = page();
    if (!p.app) return "";
    p.lastDump = p.app->describeInterface();
    return p.lastDump.c_str();
}

// What the simulation made of the board's parts, in voltwork-cli simulate's terms.
extern "C" EMSCRIPTEN_KEEPALIVE const char* voltwork_readings() {
    Page& p = page();
    if (!p.app) return "";
    p.lastDump = web::partReadings(p.app->session());
    return p.lastDump.c_str();
}

// Where a board point is in the page, in CSS pixels from the canvas's top-left corner, as
// [x, y]: for scripts that press on the board as a player does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* voltwork_world_to_page(float x, float y) {
    Page& p = page();
    if (!p.app) return "";
    const frontend::PixelPoint at = p.app->worldToWindow({x, y, 0});
    p.lastDump = "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
    return p.lastDump.c_str();
}

int main(int argc, char** argv) {
    engine::setLocaleDir(VOLTWORK_WEB_LOCALE_DIR);
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = frontend::parseLaunchOptions(args);
    if (auto* error = std::get_if<frontend::LaunchError>(&parsed)) return fail(error->message, 2);
    const auto& options = std::get<frontend::LaunchOptions>(parsed);
    auto prepared = frontend::prepareStart(options, nullptr, kPageDataFolder);
    if (auto* error = std::get_if<frontend::StartError>(&prepared)) {
        return fail(error->message, error->exitCode);
    }
    const frontend::StartPlan& plan = std::get<frontend::StartPlan>(prepared);
    Page& p = page();
    if (!plan.cloudBaseUrl.empty()) {
        p.cloudHttp.emplace();
        p.cloud.emplace(*p.cloudHttp, plan.cloudBaseUrl);
    }

    std::string error;
    p.sdl = frontend::SdlContext::open("Voltwork", options.size, frontend::RendererChoice::Default,
                                       error);
    if (!p.sdl) return fail(error, 1);
    p.app = std::make_unique<frontend::GameApp>(*p.sdl, plan.config, p.cloud ? &*p.cloud : nullptr);
    frontend::GameApp& app = *p.app;
    app.session().makeShareCode = game::makeShareCode;
    // What could not be opened (a link's refused level code among them) is told on the page,
    // which stays at home and plays on.
    static_cast<void>(frontend::openAtStart(app, options, plan));
    // A scripted start runs to its end at once, as the desktop game's does, and then the page
    // plays on: the script's outcome and the dump wait for the page's scripts.
    if (plan.scripted) {
        const frontend::RunResult result =
            app.runScripted({options.steps, options.seconds.value_or(0), options.screenshot});
        if (!result.error.empty()) std::fprintf(stderr, "voltwork: %s\n", result.error.c_str());
        if (options.uiDump)
            std::ofstream(*options.uiDump, std::ios::binary) << app.describeInterface();
        EM_ASM(
            {
                if (Module.onScriptDone) Module.onScriptDone($0, UTF8ToString($1));
            },
            result.exitCode, result.error.c_str());
    }
    engine::AppLog::endFrame();
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
    emscripten_set_main_loop_arg(turn, nullptr, 0, false);
    return 0;
}
