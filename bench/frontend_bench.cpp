// Front-end timings with the software renderer at 1280 x 720, headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "frontend/component_art.h"
#include "frontend/electron_painter.h"
#include "frontend/game_app.h"
#include "frontend/grid_painter.h"
#include "frontend/screens.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"
#include "game/save/save_store.h"
#include "mixed_circuit.h"

namespace {

void headlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::unique_ptr<frontend::SdlContext> openContext() {
    headlessEnvironment();
    std::string error;
    auto sdl =
        frontend::SdlContext::open("bench", {1280, 720}, frontend::RendererChoice::Software, error);
    if (!sdl) std::fprintf(stderr, "%s\n", error.c_str());
    return sdl;
}

// `loops` copies of one loop, ten to a row: a 9 V battery and a 220 ohm resistor joined by three
// straight wires on the right and two slanted ones on the left; 2 components and 5 wires each.
std::string loopsCircuit(int loops, int originX, int originY) {
    std::vector<game::Command> commands;
    auto at = [](int x, int y) {
        return engine::Vec3{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
    };
    for (int i = 0; i < loops; ++i) {
        const int x = originX + (i % 10) * 8, y = originY + (i / 10) * 6;
        commands.emplace_back(std::in_place_type<game::AddElement>,
                              game::AddElement{at(x, y), game::ElementType::BATTERY_9V});
        commands.emplace_back(std::in_place_type<game::AddElement>,
                              game::AddElement{at(x, y + 3), game::ElementType::RESISTOR});
        commands.emplace_back(std::in_place_type<game::Draw>,
                              game::Draw{at(x + 1, y), at(x + 4, y)});
        commands.emplace_back(std::in_place_type<game::Draw>,
                              game::Draw{at(x + 4, y), at(x + 4, y + 3)});
        commands.emplace_back(std::in_place_type<game::Draw>,
                              game::Draw{at(x + 4, y + 3), at(x + 1, y + 3)});
        commands.emplace_back(std::in_place_type<game::Draw>,
                              game::Draw{at(x - 1, y + 3), at(x - 3, y + 2)});
        commands.emplace_back(std::in_place_type<game::Draw>,
                              game::Draw{at(x - 3, y + 2), at(x - 1, y)});
    }
    return game::writeCircuitString(commands);
}

// A game on a board of `loops` loops, open as `--load` opens it (no home screen over it),
// rebuilt and framed so that all of it is in view.
struct BusyGame {
    explicit BusyGame(int loops) : sdl(openContext()) {
        engine::AppLog::setEnabled(false);
        engine::setPersistentDataPath(std::filesystem::temp_directory_path() /
                                      "voltwork-frontend-bench");
        app = std::make_unique<frontend::GameApp>(*sdl);
        game::GameSession& s = app->session();
        s.openBoardAtOnce();
        app->loadCircuit(loopsCircuit(loops, 20, 120));
        for (int i = 0; i < 2000 && (s.replaying() || s.loading.active()); ++i)
            app->frame(1.0 / 60.0, frontend::DrawMode::Skip);
        s.camera.cameraFollower = {57, 147, 0};
        s.camera.currentZoomAmount = 34;
        s.camera.virtualCamera.orthographicSize = 34;
        app->frame(1.0 / 60.0, frontend::DrawMode::Skip);
    }
    ~BusyGame() { engine::AppLog::setEnabled(true); }
    void simulate() { app->session().toolbox.simulateToggleObject.click(); }
    bool electronsMoving() const { return !app->session().electrons.activeElectrons().empty(); }

    std::unique_ptr<frontend::SdlContext> sdl;
    std::unique_ptr<frontend::GameApp> app;
};

// Undo, redo and rebuild of a history of N commands as the player sees them: from the press to
// the first drawn frame without the loading overlay. "shown_frames" counts the frames drawn
// (each 1/60 s on a 60 Hz screen), "game_frames" the game frames stepped; the time is the wall
// time of all of it with the software renderer. Arg kind: 0 undo, 1 redo, 2 rebuild.
void BM_HistoryOnScreen(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    auto sdl = openContext();
    engine::AppLog::setEnabled(false);
    engine::setPersistentDataPath(std::filesystem::temp_directory_path() /
                                  "voltwork-frontend-bench");
    frontend::GameApp app(*sdl);
    game::GameSession& s = app.session();
    const std::string circuit = bench::mixedCircuit(count);
    std::uint64_t shownFrames = 0, gameFrames = 0;
    // Frames, drawn, until the replay is over; the press's own frame is the first. Only the
    // timed replay's counts are kept.
    auto untilShown = [&](bool timed) {
        const std::uint64_t before = s.scene.clock().frameCount();
        std::uint64_t shown = 0;
        do {
            app.frame(1.0 / 60.0, frontend::DrawMode::Draw);
            ++shown;
        } while ((s.replaying() || s.loading.active()) && shown < 100000);
        if (!timed) return;
        shownFrames = shown;
        gameFrames = s.scene.clock().frameCount() - before;
    };
    app.loadCircuit(circuit);
    untilShown(false);
    for (auto _ : state) {
        if (kind == 0) {
            s.toolbox.undoAction.raise();
            untilShown(true);
            state.PauseTiming();
            s.toolbox.redoAction.raise();
            untilShown(false);
            state.ResumeTiming();
        } else if (kind == 1) {
            state.PauseTiming();
            s.toolbox.undoAction.raise();
            untilShown(false);
            state.ResumeTiming();
            s.toolbox.redoAction.raise();
            untilShown(true);
        } else {
            app.loadCircuit(circuit);
            untilShown(true);
        }
    }
    if (s.commands.serializeCircuit() != circuit) state.SkipWithError("history not restored");
    state.counters["shown_frames"] = static_cast<double>(shownFrames);
    state.counters["game_frames"] = static_cast<double>(gameFrames);
    engine::AppLog::setEnabled(true);
}
BENCHMARK(BM_HistoryOnScreen)
    ->ArgsProduct({{1000, 5000}, {0, 1, 2}})
    ->ArgNames({"N", "kind"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole frame, update and draw, of a running simulation: 200 components, 500 wires and
// about 3,000 moving electrons, all in view. Argument 0 leaves the drawing out, to show the
// core's share.
void BM_RunningBoardFrame(benchmark::State& state) {
    BusyGame game(100);
    game.simulate();
    for (int i = 0; i < 120 && !game.electronsMoving(); ++i)
        game.app->frame(1.0 / 60.0, frontend::DrawMode::Skip);
    const auto mode = state.range(0) ? frontend::DrawMode::Draw : frontend::DrawMode::Skip;
    for (auto _ : state) {
        game.app->frame(1.0 / 60.0, mode);
        game.app->present();
    }
    game::GameSession& s = game.app->session();
    state.counters["components"] =
        static_cast<double>(s.controller.elementsParent().elements.size());
    state.counters["wires"] = static_cast<double>(s.controller.board().liveWireCount());
    state.counters["electrons"] = static_cast<double>(s.electrons.activeElectrons().size());
    state.counters["board_on_top"] =
        std::string_view(frontend::topScreen(s).name) == "board" ? 1 : 0;
}
BENCHMARK(BM_RunningBoardFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From pressing simulate to the first frame that draws an electron, on 50 components, with
// frames stepped as fast as they compute. Electrons wait one second of game time by design;
// "frames" counts the 60 Hz frames of that wait, the time is what computing them costs.
void BM_SimulateToFirstElectronDrawn(benchmark::State& state) {
    BusyGame game(25);
    int frames = 0;
    for (auto _ : state) {
        game.simulate();
        frames = 0;
        do {
            game.app->frame(1.0 / 60.0);
            ++frames;
        } while (!game.electronsMoving() && frames < 600);
        game.app->present();
        state.PauseTiming();
        game.simulate();
        // Every start costs an attempt; the benchmark is not about running out of them.
        game.app->session().toolbox.retryCounter.resetCounter();
        for (int i = 0; i < 5; ++i) game.app->frame(1.0 / 60.0, frontend::DrawMode::Skip);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SimulateToFirstElectronDrawn)->Unit(benchmark::kMillisecond)->Iterations(10);

// From nothing to the home screen drawn: SDL, window, renderer, font, the core session, the
// save record read (a player's 100 saved circuits of 20 loops each) and the home frame; closing
// the game again (the audio thread's teardown among it) is not counted. The game promises this
// in under 0.5 s; `within_target` is 1 when even the slowest start kept it.
void BM_StartupToHomeScreen(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "voltwork-bench-startup";
    std::filesystem::remove_all(dataDir);
    engine::setPersistentDataPath(dataDir);
    engine::AppLog::setEnabled(false);
    {
        game::SaveStore store(dataDir / "SaveData");
        game::SaveDAO& record = store.load();
        const std::string circuit = loopsCircuit(20, 10, 10);
        for (int i = 0; i < 100; ++i)
            record.savedCircuits.emplace_back("circuit " + std::to_string(i), circuit);
        if (!store.save(record)) state.SkipWithError("could not write the save record");
    }
    bool home = true;
    double slowestSeconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto sdl = openContext();
        auto app = std::make_unique<frontend::GameApp>(*sdl);
        app->frame(engine::Scene::kDefaultFrameTime);
        app->present();
        home = home && std::string_view(frontend::topScreen(app->session()).name) == "home";
        slowestSeconds = std::max(
            slowestSeconds,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        app.reset();
        sdl.reset();
        state.ResumeTiming();
    }
    if (!home) state.SkipWithError("the game did not start on the home screen");
    state.counters["slowest_ms"] = slowestSeconds * 1000;
    state.counters["within_target"] = slowestSeconds < 0.5 ? 1 : 0;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartupToHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The painters alone on made-up data: 200 components, 500 wires and 3,000 electrons. The argument
// picks layers (1 grid, 2 wires, 4 components, 8 electrons) to show where the time goes.
void BM_DrawBusyBoard(benchmark::State& state) {
    auto sdl = openContext();
    SDL_Renderer* r = sdl->renderer();
    frontend::GeometryBatch batch(r);
    frontend::SpriteCache sprites(r);
    frontend::TextCache text(r, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    frontend::ScreenTransform transform;
    transform.resize(1280, 720, 1280, 720);
    engine::OrthoCamera camera;
    camera.position = {50, 30, -10};
    camera.orthographicSize = 30;
    camera.screenWidth = 1280;
    camera.screenHeight = 720;
    std::vector<frontend::QueuedLabel> labels;
    frontend::DrawTarget target{batch, sprites, transform, camera, labels};

    const auto layers = state.range(0);
    std::vector<frontend::ElectronDot> electrons(3000);
    double time = 0;
    for (auto _ : state) {
        time += 1.0 / 60.0;
        SDL_SetRenderDrawColor(r, 10, 12, 16, 255);
        SDL_RenderClear(r);
        if (layers & 1) frontend::drawGrid(batch, transform, camera, frontend::GridGeometry{});
        for (int i = 0; i < ((layers & 2) ? 500 : 0); ++i) {
            const float x = static_cast<float>(i % 25) * 4 + 2,
                        y = static_cast<float>(i / 25) * 3 + 1;
            const bool across = i % 3 != 0;
            batch.line(
                transform.worldToPixels(camera, {x, y, 0}),
                transform.worldToPixels(camera, {across ? x + 3 : x + 2, across ? y : y + 2, 0}), 3,
                SDL_Color{217, 158, 64, 255});
        }
        for (int i = 0; i < ((layers & 4) ? 200 : 0); ++i) {
            const auto type =
                game::kAllElementTypes[static_cast<std::size_t>(i) % game::kAllElementTypes.size()];
            frontend::ComponentLook look;
            look.valueText = "220";
            look.glow = type == game::ElementType::LED ? 1.0f : 0.0f;
            look.bladeDegrees = static_cast<float>(time * 500.0);
            frontend::ElementCanvas canvas(
                target, {static_cast<float>(i % 20) * 5 + 2, static_cast<float>(i / 20) * 6 + 1, 0},
                i % 4, 1.0f);
            frontend::drawComponent(canvas, type, look);
        }
        for (std::size_t i = 0; i < electrons.size(); ++i) {
            const float a = static_cast<float>(time) + static_cast<float>(i) * 0.37f;
            electrons[i] = {{50 + 45 * std::cos(a * 0.1f), 30 + 28 * std::sin(a * 0.13f), 0},
                            {0.3f, 0.8f, 1, 1}};
        }
        if (layers & 8) frontend::drawElectrons(target, electrons, 1.0f);
        batch.flush();
        for (const auto& l : labels)
            text.draw(l.text, l.pixelSize, l.center.x, l.center.y, l.color,
                      frontend::TextAlign::Center);
        labels.clear();
        SDL_RenderPresent(r);
    }
}
BENCHMARK(BM_DrawBusyBoard)
    ->Arg(15)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
