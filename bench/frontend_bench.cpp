// Front-end timings with the software renderer at 1280 x 720, headless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/component_art.h"
#include "frontend/electron_painter.h"
#include "frontend/game_app.h"
#include "frontend/grid_painter.h"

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
    auto sdl = frontend::SdlContext::open("bench", {1280, 720}, frontend::RendererChoice::Software, error);
    if (!sdl) std::fprintf(stderr, "%s\n", error.c_str());
    return sdl;
}

// From nothing to the first frame drawn: SDL, window, renderer, font, the core session.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto sdl = openContext();
        frontend::GameApp app(*sdl, frontend::LaunchOptions{});
        app.frame(engine::Scene::kDefaultFrameTime);
        app.present();
        benchmark::DoNotOptimize(app.scene().clock().frameCount());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Drawing 200 components, 500 wires and 3,000 electrons over the visible grid. The argument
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
            const float x = static_cast<float>(i % 25) * 4 + 2, y = static_cast<float>(i / 25) * 3 + 1;
            const bool across = i % 3 != 0;
            batch.line(transform.worldToPixels(camera, {x, y, 0}),
                       transform.worldToPixels(camera, {across ? x + 3 : x + 2, across ? y : y + 2, 0}), 3,
                       SDL_Color{217, 158, 64, 255});
        }
        for (int i = 0; i < ((layers & 4) ? 200 : 0); ++i) {
            const auto type = game::kAllElementTypes[static_cast<std::size_t>(i) % game::kAllElementTypes.size()];
            frontend::ComponentLook look;
            look.valueText = "220";
            look.glow = type == game::ElementType::LED ? 1.0f : 0.0f;
            look.bladeDegrees = static_cast<float>(time * 500.0);
            frontend::ElementCanvas canvas(target, {static_cast<float>(i % 20) * 5 + 2, static_cast<float>(i / 20) * 6 + 1, 0},
                                           i % 4, 1.0f);
            frontend::drawComponent(canvas, type, look);
        }
        for (std::size_t i = 0; i < electrons.size(); ++i) {
            const float a = static_cast<float>(time) + static_cast<float>(i) * 0.37f;
            electrons[i] = {{50 + 45 * std::cos(a * 0.1f), 30 + 28 * std::sin(a * 0.13f), 0}, {0.3f, 0.8f, 1, 1}};
        }
        if (layers & 8) frontend::drawElectrons(target, electrons, 1.0f);
        batch.flush();
        for (const auto& l : labels) text.draw(l.text, l.pixelSize, l.center.x, l.center.y, l.color, frontend::TextAlign::Center);
        labels.clear();
        SDL_RenderPresent(r);
    }
}
BENCHMARK(BM_DrawBusyBoard)->Arg(15)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
