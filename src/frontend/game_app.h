#pragma once
// The running game: turns SDL events into the core's input, steps the core's scene on its
// virtual clock and draws what the core holds. Owns nothing of the rules.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "frontend/electron_painter.h"
#include "frontend/element_canvas.h"
#include "frontend/geometry_batch.h"
#include "frontend/launch_options.h"
#include "frontend/particle_effects.h"
#include "frontend/screen_transform.h"
#include "frontend/screens.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_context.h"
#include "frontend/sdl_pointer.h"
#include "frontend/sound_bank.h"
#include "frontend/sprite_cache.h"
#include "frontend/text_cache.h"
#include "frontend/text_editing.h"
#include "frontend/ui_hit_map.h"
#include "frontend/ui_kit.h"
#include "frontend/window_place.h"
#include "game/session/game_session.h"

namespace frontend {

enum class DrawMode { Draw, Skip };
enum class LoadingPace { FixedFrames, WallClockBudget };

struct ScriptRun {
    std::vector<ScriptStep> steps;
    double seconds = 0;  // game time after the last step
    std::optional<std::filesystem::path> screenshot;
};

struct RunResult {
    static constexpr int kControlNeverAppeared = 3;
    int exitCode = 0;
    std::string error;
};

class GameApp {
  public:
    // The desktop game's own settings, by mouse or by touch.
    explicit GameApp(SdlContext& sdl, InputMode inputMode = InputMode::Mouse);
    // The pointer mode follows the resolved configuration.
    // Without a cloud database the launch sync completes with the local record.
    GameApp(SdlContext& sdl, const game::MainConfig& config, game::CloudDatabase* cloud = nullptr);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // One displayed frame: pending SDL events, then the scene steps by dt of game time, then
    // (with DrawMode::Draw) the frame is drawn but not presented.
    void frame(double deltaTime, DrawMode draw = DrawMode::Draw);
    void present();
    // Reads the frame drawn last, before present.
    SurfacePtr capture() const { return readFrame(sdl_.renderer()); }

    // Rebuilds the board from a circuit command string under the loading overlay.
    void loadCircuit(const std::string& circuitCommands);
    // Switches the simulation on once the board has been built.
    void simulateOnceBuilt();

    // The interactive loop on wall-clock time, until the window closes.
    void runInteractive();
    // One turn of that loop for a host that calls back on every display frame (the browser),
    // at wall-clock time `now` in seconds: a frame and its present when something moves, is
    // due or waits in SDL's queue, nothing otherwise. Answers whether it drew.
    bool interactiveTurn(double now);
    // The headless run of the flags on fixed 60 Hz frames, drawing only the last: each step
    // once its control can be pressed (waiting at most kStepWaitSeconds of game time, then
    // kAfterPressSeconds), then `seconds` more.
    static constexpr double kStepWaitSeconds = 10;
    static constexpr double kAfterPressSeconds = 0.5;
    RunResult runScripted(const ScriptRun& run);
    // The interface as a script sees it, as JSON: the top screen, its controls and texts, the
    // messages shown so far, the board and the open circuit.
    std::string describeInterface();
    bool quitting() const { return quit_; }
    // The named control is on screen, uncovered, and cannot be pressed.
    bool shownButDisabled(const std::string& control) const;
    // The window's size and place as the settings remember them, for a run that chose none.
    void restoreWindowPlace();
    // Keeps the window's size and place, maximized or not, in the settings, unless it is full
    // screen (kept as a setting of its own) or minimized.
    void rememberWindowPlace();
    engine::Scene& scene() { return session_.scene; }
    game::GameSession& session() { return session_; }
    const ScreenTransform& transform() const { return transform_; }
    const UiHitMap& uiAreas() const { return hits_; }
    const TextEditing& textEditing() const { return editing_; }
    const SoundBank& sounds() const { return sounds_; }
    // Pushes a click at the centre of the named interface area into SDL's queue; false when
    // the area is not on screen.
    bool pushClick(const std::string& areaName) const;
    // Window points of a world point, for tests that press on the board.
    PixelPoint worldToWindow(engine::Vec3 world) const;

  private:
    // The game time until which nothing on screen changes unless the player acts.
    double quietUntil() const;
    // Seconds between two refreshes of the display the window is on (60 Hz when unknown).
    double displayFrameSeconds() const;
    void handleEvent(const SDL_Event& event);
    void handlePointer(const SdlPointer& pointer);
    void handleKey(const SDL_KeyboardEvent& key);
    // Runs one step of a script if it can run now; answers whether it ran.
    bool tryStep(const ScriptStep& step);
    // The level server answers on the wall clock, however fast a script's frames run: while a
    // short code is asked for, a frame also waits its own length. Answers whether it waited.
    bool waitedForServer();
    // A board step: the pointer's press, travel and release, through the same input as the
    // player's, once both cells can be pressed (the board on top, not rebuilding, the cells in
    // the window and under no control).
    bool playBoardGesture(const ScriptStep& step);
    bool boardTakesPressAt(BoardCell cell) const;
    engine::Vec3 cellCentre(BoardCell cell) const;
    // The pointer at a board point: the mouse's left button, or a finger in touch mode.
    void pushPointer(game::PointerPhase phase, engine::Vec3 world) const;
    void pushMouse(game::PointerPhase phase, PixelPoint windowPoint) const;
    void refreshSize();
    void stepScene(double deltaTime);
    void layoutInterface(bool drawing);
    void draw();
    void drawTooltip(UiKit& ui);
    void drawWorld();
    void drawPlacementGhost(DrawTarget& target);
    void drawRefusedPlace(DrawTarget& target);
    void followEffects();
    void startFromOptions();
    void applySettings(const game::Settings& settings);
    void useLanguage(const std::string& code);
    void afterStep();

    SdlContext& sdl_;
    WindowPlaceTracker windowPlace_;
    game::GameSession session_;
    ScreenTransform transform_;
    GeometryBatch batch_;
    SpriteCache sprites_;
    TextCache text_;
    SoundBank sounds_;
    SdlPointerInput pointer_;
    ParticleEffects effects_;
    std::vector<QueuedLabel> labels_;
    std::vector<UiText> boardTexts_;  // the board's labels as the last frame drew them
    UiHitMap hits_;
    TextEditing editing_;
    ShellView shellView_;
    // The interface area each pointer's press started on; pointers not here belong to the board.
    std::map<int, std::string> pressedAreas_;
    std::map<int, UiArea> heldAreas_;  // held controls keep their callbacks until released
    PixelPoint hoverPixel_{-1, -1};
    std::string hoverArea_;
    double hoverSince_ = 0;
    bool quit_ = false;
    bool simulatePending_ = false;  // --simulate waits until the loaded board is built
    LoadingPace loadingPace_ = LoadingPace::FixedFrames;
    std::vector<game::SpawnedEffect> seenEffects_;
    std::vector<ElectronDot> electronDots_;
    std::vector<engine::Subscription> subscriptions_;
    game::ElementHandle refusedBy_;  // the part the last refused drop landed on
    double refusedAt_ = -1e9;
    // interactiveTurn's pace: the last turn that drew, and until when nothing needs drawing.
    double lastTurn_ = -1;
    double quietTill_ = -1;
};

}  // namespace frontend
