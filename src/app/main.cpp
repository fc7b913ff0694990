// The game: a window on the board. With --seconds it runs headless-friendly on a fixed clock
// and exits, optionally leaving a screenshot; without, it plays until the window closes.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "frontend/circuit_file.h"
#include "frontend/game_app.h"
#include "frontend/launch_options.h"
#include "frontend/sdl_context.h"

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
    if (options.dataDir) engine::setPersistentDataPath(*options.dataDir);
    std::string circuit;
    if (options.loadFile) {
        frontend::CircuitFileRead read = frontend::readCircuitFile(*options.loadFile);
        if (!read.error.empty()) {
            std::fprintf(stderr, "voltwork: %s\n", read.error.c_str());
            return 2;
        }
        circuit = std::move(read.text);
    }

    std::string error;
    auto sdl = frontend::SdlContext::open("Voltwork", options.size,
                                          frontend::RendererChoice::Default, error);
    if (!sdl) {
        std::fprintf(stderr, "voltwork: %s\n", error.c_str());
        return 1;
    }
    frontend::GameApp app(*sdl,
                          options.touch ? frontend::InputMode::Touch : frontend::InputMode::Mouse);
    if (options.loadFile) {
        const frontend::CircuitFileCheck check = frontend::checkCircuitText(circuit);
        const std::string name = options.loadFile->filename().string();
        if (const std::string problem = frontend::describeProblems(check, name); !problem.empty()) {
            std::fprintf(stderr, "voltwork: %s (%s)\n", problem.c_str(),
                         check.firstProblem.c_str());
            app.session().notifications.displayWarningMessage(problem, game::NotifyTime::LONG);
            // A headless run that could draw nothing of the circuit must not look like success.
            if (check.nothingReadable() && (options.seconds || options.screenshot)) return 1;
        }
        app.loadCircuit(circuit);
    }
    if (options.simulate) app.simulateOnceBuilt();
    if (options.seconds || options.screenshot) {
        error = app.runScripted(options.seconds.value_or(0), options.screenshot);
        if (!error.empty()) {
            std::fprintf(stderr, "voltwork: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    app.runInteractive();
    return 0;
}
