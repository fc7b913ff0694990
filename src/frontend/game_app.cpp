#include "frontend/game_app.h"

#include <algorithm>

#include "engine/app_log.h"
#include "frontend/palette.h"
#include "game/util/util.h"

namespace frontend {

GameApp::GameApp(SdlContext& sdl, const LaunchOptions& options, InputMode inputMode)
    : sdl_(sdl),
      options_(options),
      batch_(sdl.renderer()),
      sprites_(sdl.renderer()),
      text_(sdl.renderer(), VOLTWORK_DEFAULT_FONT),
      sounds_(sdl.audioOpen()),
      pointer_(inputMode) {
    refreshSize();
    camera_.orthographicSize = 25;
    camera_.position = {grid_.origin.x + static_cast<float>(grid_.width) * grid_.cellSize * 0.5f,
                        grid_.origin.y + static_cast<float>(grid_.height) * grid_.cellSize * 0.5f, -10};
    game::Util::mainCamera = &camera_;
}

GameApp::~GameApp() {
    if (game::Util::mainCamera == &camera_) game::Util::mainCamera = nullptr;
}

void GameApp::refreshSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(sdl_.window(), &ww, &wh);
    SDL_GetRendererOutputSize(sdl_.renderer(), &pw, &ph);
    transform_.resize(ww, wh, pw, ph);
    camera_.screenWidth = static_cast<float>(transform_.pixelWidth());
    camera_.screenHeight = static_cast<float>(transform_.pixelHeight());
}

void GameApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
            return;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
    signals_.clear();
    pointer_.translate(event, transform_, signals_);
    for (const PointerSignal& signal : signals_) handlePointer(signal);
}

void GameApp::handlePointer(const PointerSignal& signal) {
    game::Util::pointerScreenPosition = signal.screen;
}

void GameApp::handleKey(const SDL_KeyboardEvent&) {}

void GameApp::frame(double deltaTime, DrawMode drawMode) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    refreshSize();
    scene_.step(deltaTime);
    if (drawMode == DrawMode::Draw) draw();
    text_.endFrame();
}

void GameApp::draw() {
    SDL_Renderer* renderer = sdl_.renderer();
    const SDL_Color bg = toSdl(palette::kBackground);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    drawGrid(batch_, transform_, camera_, grid_);
    batch_.flush();
}

void GameApp::present() { SDL_RenderPresent(sdl_.renderer()); }

void GameApp::runInteractive() {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not become one giant physics step.
        const double dt = std::min(static_cast<double>(now - last) / frequency, 0.1);
        last = now;
        frame(dt > 0 ? dt : engine::Scene::kDefaultFrameTime);
        present();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 120.0 - spent) * 1000.0));
    }
}

std::string GameApp::runScripted(double seconds, const std::optional<std::filesystem::path>& screenshot) {
    const double dt = engine::Scene::kDefaultFrameTime;
    while (!quit_ && scene_.clock().time() + dt * 0.5 < seconds) frame(dt, DrawMode::Skip);
    frame(0, DrawMode::Draw);
    std::string error;
    if (screenshot) {
        SurfacePtr surface = capture();
        error = savePng(surface.get(), *screenshot);
        if (error.empty()) APP_LOG("voltwork: screenshot written to " << screenshot->string());
    }
    present();
    return error;
}

}  // namespace frontend
