#include "frontend/game_app.h"

#include <algorithm>

#include "engine/app_log.h"
#include "frontend/overlay_painter.h"
#include "frontend/palette.h"
#include "game/util/util.h"

namespace frontend {
namespace {

// While the loading overlay covers the board, rebuilding runs this many frames per displayed
// frame, within a wall-clock budget so the ring still turns smoothly.
constexpr int kLoadingFramesPerFrame = 60;
constexpr double kLoadingBudgetSeconds = 0.012;

}  // namespace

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
    session_.start(transform_.pixelWidth(), transform_.pixelHeight());
    buildInterface();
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
    session_.loading.centerPos = {camera_.screenWidth * 0.5f, camera_.screenHeight * 0.5f, 0};
}

void GameApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                refreshSize();
                buildInterface();
            }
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
    // The loading overlay covers everything: replays and live gestures must not overlap.
    if (session_.loading.active()) return;
    switch (signal.phase) {
        case PointerPhase::Press: {
            if (boardGesture_ || !pressedArea_.empty()) return;
            if (const UiArea* area = hits_.at(signal.pixel)) {
                pressedArea_ = area->name;
                return;
            }
            boardGesture_ = true;
            return;
        }
        case PointerPhase::Release: {
            if (!pressedArea_.empty()) {
                const std::string pressed = std::exchange(pressedArea_, {});
                const UiArea* area = hits_.at(signal.pixel);
                if (area && area->name == pressed && area->onClick) {
                    sounds_.play(Sound::Click);
                    area->onClick();
                    buildInterface();
                }
                return;
            }
            boardGesture_ = false;
            return;
        }
        default:
            return;
    }
}

void GameApp::handleKey(const SDL_KeyboardEvent&) {}

bool GameApp::pushClick(const std::string& areaName) const {
    const UiArea* area = hits_.find(areaName);
    if (!area) return false;
    const PixelPoint c = centreOf(area->rect);
    const float pps = transform_.pixelsPerPoint() > 0 ? transform_.pixelsPerPoint() : 1.0f;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(sdl_.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(c.x / pps);
    e.button.y = static_cast<int>(c.y / pps);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    return true;
}

void GameApp::stepScene(double deltaTime) {
    session_.scene.step(deltaTime);
    if (!session_.loading.active()) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int i = 0; i < kLoadingFramesPerFrame && session_.loading.active(); ++i) {
        session_.scene.step(engine::Scene::kDefaultFrameTime);
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency > kLoadingBudgetSeconds) break;
    }
}

void GameApp::frame(double deltaTime, DrawMode drawMode) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    refreshSize();
    stepScene(deltaTime);
    buildInterface();
    if (drawMode == DrawMode::Draw) draw();
    text_.endFrame();
}

void GameApp::buildInterface() { hits_.clear(); }

void GameApp::drawInterface(UiKit& ui) {
    drawNotification(ui, session_.notificationScreen, transform_.pixelWidth());
    drawLoading(ui, session_.loading, transform_.pixelWidth(), transform_.pixelHeight());
}

void GameApp::draw() {
    SDL_Renderer* renderer = sdl_.renderer();
    const SDL_Color bg = toSdl(palette::kBackground);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    drawGrid(batch_, transform_, camera_, grid_);
    batch_.flush();
    UiKit ui{batch_, sprites_, text_, hits_, transform_.uiScale()};
    drawInterface(ui);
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
    while (!quit_ && session_.scene.clock().time() + dt * 0.5 < seconds) frame(dt, DrawMode::Skip);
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
