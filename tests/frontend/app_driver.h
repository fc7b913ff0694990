#pragma once
// Drives the real game loop headless: pushes SDL events and steps frames.
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app_log.h"
#include "engine/data_dir.h"

#include "frontend/game_app.h"
#include "headless.h"

namespace frontend::testing {

// Where the game is when the test begins: on the board of a new unnamed circuit, as --load
// opens it, or on the home screen, as the game starts.
enum class StartOn { Board, Home };

class AppDriver {
  public:
    explicit AppDriver(WindowSize size = {1280, 720}, InputMode mode = InputMode::Mouse,
                       StartOn start = StartOn::Board)
        : dataDir_(freshDataDir()),
          sdl_(openHeadless(size)),
          app_(sdl_ ? std::make_unique<GameApp>(*sdl_, mode) : nullptr),
          mode_(mode) {
        begin(start);
    }
    // A game started with a build profile's switches, as --profile starts it.
    AppDriver(WindowSize size, const game::MainConfig& config, StartOn start)
        : dataDir_(freshDataDir()),
          sdl_(openHeadless(size)),
          app_(sdl_ ? std::make_unique<GameApp>(*sdl_, config) : nullptr),
          mode_(config.enableMobileMode ? InputMode::Touch : InputMode::Mouse) {
        begin(start);
    }
    ~AppDriver() {
        app_.reset();
        std::filesystem::remove_all(dataDir_);
        engine::AppLog::setEnabled(true);
    }
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;
    bool ok() const { return app_ != nullptr; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Ends the game and starts it again on the same data directory, as a player reopening it;
    // whileClosed runs in between.
    void restart(StartOn start = StartOn::Home, const std::function<void()>& whileClosed = {}) {
        app_.reset();
        if (whileClosed) whileClosed();
        app_ = std::make_unique<GameApp>(*sdl_, mode_);
        if (start == StartOn::Board) app_->session().openBoardAtOnce();
        app_->frame(engine::Scene::kDefaultFrameTime);
    }
    // Typing as the keyboard does it: each text arrives as SDL's text event.
    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(sdl_->window());
        SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
        SDL_PushEvent(&e);
        frames();
    }
    GameApp& app() { return *app_; }
    SDL_Window* window() const { return sdl_->window(); }
    game::GameSession& session() { return app_->session(); }
    // The centre of block (x, y), counted from the block in the middle of the first view.
    engine::Vec3 block(int x, int y) const {
        return {static_cast<float>(startX_ + x) + 0.5f, static_cast<float>(startY_ + y) + 0.5f, 0};
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) app_->frame(engine::Scene::kDefaultFrameTime);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Clicks a named interface area and runs a frame; false when it is not on screen.
    bool click(const std::string& area) {
        if (!app_->pushClick(area)) return false;
        frames();
        return true;
    }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(sdl_->window());
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        frames();
    }
    void mouse(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(sdl_->window());
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(sdl_->window());
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
        }
        SDL_PushEvent(&e);
    }
    // A finger event at a window point, as SDL reports it: fractions of the window.
    void finger(Uint32 type, SDL_FingerID id, PixelPoint windowPoint) {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl_->window(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = windowPoint.x / static_cast<float>(w);
        e.tfinger.y = windowPoint.y / static_cast<float>(h);
        SDL_PushEvent(&e);
    }
    // The mouse copy SDL makes of a touch on a real device.
    void touchMouseCopy(Uint32 type, PixelPoint windowPoint) {
        SDL_Event e{};
        e.type = type;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(windowPoint.x);
        e.button.y = static_cast<int>(windowPoint.y);
        SDL_PushEvent(&e);
    }
    PixelPoint areaCentre(const std::string& name) const {
        const UiArea* area = app_->uiAreas().find(name);
        return area ? centreOf(area->rect) : PixelPoint{-1, -1};
    }

    // A press, a drag in steps and a release on the board, between two world points.
    void dragOnBoard(engine::Vec3 from, engine::Vec3 to, int steps = 6) {
        const PixelPoint a = app_->worldToWindow(from), b = app_->worldToWindow(to);
        mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y);
        frames();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            mouse(SDL_MOUSEMOTION, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            frames();
        }
        mouse(SDL_MOUSEBUTTONUP, b.x, b.y);
        frames();
    }
    void clickOnBoard(engine::Vec3 at) {
        const PixelPoint p = app_->worldToWindow(at);
        mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
        mouse(SDL_MOUSEBUTTONUP, p.x, p.y);
        frames();
    }
    SurfacePtr draw() {
        app_->frame(engine::Scene::kDefaultFrameTime, DrawMode::Draw);
        return app_->capture();
    }

  private:
    void begin(StartOn start) {
        if (!app_) return;
        if (start == StartOn::Board) app_->session().openBoardAtOnce();
        app_->frame(engine::Scene::kDefaultFrameTime);
        const engine::Vec3 c = session().mainCamera.position;
        startX_ = static_cast<int>(c.x);
        startY_ = static_cast<int>(c.y);
    }
    // Each test saves into its own empty folder, quietly.
    static std::filesystem::path freshDataDir() {
        engine::AppLog::setEnabled(false);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::temp_directory_path() /
                   ("voltwork-frontend-" + std::string(test ? test->name() : "run") + "-" +
                    std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::setPersistentDataPath(dir);
        return dir;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<SdlContext> sdl_;
    std::unique_ptr<GameApp> app_;
    InputMode mode_;
    int startX_ = 0, startY_ = 0;
};

}  // namespace frontend::testing
