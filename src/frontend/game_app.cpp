/*
 * Runs the game frame by frame: pending SDL events go to the session, the scene steps on game
 * time, new effects set off sounds and particles, and then the board and the interface are drawn.
 * `frame` keeps that order, and a frame that is not drawn still lays the interface out, because
 * presses, tooltips and the placement ghost are tested against the hit map the layout builds.
 * Settings, simulation and placement changes come back through subscriptions taken in the
 * constructor. `runInteractive` drives the frames on wall-clock time and sleeps while `quietUntil`
 * says nothing is due.
 */
#include "frontend/game_app.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/app_log.h"
#include "engine/data_dir.h"
#include "engine/install_paths.h"
#include "engine/translation.h"
#include "frontend/advert_painter.h"
#include "frontend/board_painter.h"
#include "frontend/component_art.h"
#include "frontend/component_look.h"
#include "frontend/electron_painter.h"
#include "frontend/grid_painter.h"
#include "frontend/menu_painter.h"
#include "frontend/overlay_painter.h"
#include "frontend/palette.h"
#include "frontend/shell_painter.h"
#include "frontend/toolbox_painter.h"
#include "frontend/touch_controls_painter.h"
#include "game/behaviours/fan.h"

namespace frontend {
namespace {

// While the loading overlay covers the board, rebuilding runs this many frames per displayed
// frame; the interactive loop also stops at a wall-clock budget so the ring still turns smoothly.
constexpr int kLoadingFramesPerFrame = 60;
// Checked after each extra step, so at least one runs per frame and the last may overshoot the
// budget.
constexpr double kLoadingBudgetSeconds = 0.012;
// Measured on the scene's clock, not the wall clock, in both `drawTooltip` and `quietUntil`.
constexpr double kTooltipDelaySeconds = 0.5;
// The longest the interactive loop sleeps while nothing moves.
constexpr double kLongestSleepSeconds = 0.5;

// Exact comparison works because the remembered list is a plain copy of the playing one. The same
// effect spawned again at the same place still counts as new through its later `spawnTime`.
bool sameEffect(const game::SpawnedEffect& a, const game::SpawnedEffect& b) {
    return a.effect == b.effect && a.position == b.position && a.scale == b.scale &&
           a.spawnTime == b.spawnTime;
}

}  // namespace

namespace {

// `std::get` throws if `startupConfig` answers with anything but a configuration, so these options
// must always resolve to one.
game::MainConfig desktopConfig(InputMode mode) {
    LaunchOptions options;
    options.touch = mode == InputMode::Touch;
    return std::get<game::MainConfig>(startupConfig(options, nullptr));
}

}  // namespace

GameApp::GameApp(SdlContext& sdl, InputMode inputMode) : GameApp(sdl, desktopConfig(inputMode)) {}

// `pointer_` reads the configuration out of `session_`, so the class must go on declaring
// `session_` first: members are built in declaration order, whatever this list says.
GameApp::GameApp(SdlContext& sdl, const game::MainConfig& config, game::CloudDatabase* cloud)
    : sdl_(sdl),
      windowPlace_(sdl.window()),
      session_(config, nullptr, cloud),
      batch_(sdl.renderer()),
      sprites_(sdl.renderer()),
      text_(sdl.renderer(), VOLTWORK_DEFAULT_FONT),
      sounds_(sdl.audioOpen()),
      pointer_(session_.config.enableMobileMode ? InputMode::Touch : InputMode::Mouse) {
    // The session gets its screen size before anything is loaded or laid out.
    refreshSize();
    // The save record is read before the player can do anything, so a damaged save is set
    // aside and announced on the first screen rather than at the first save.
    static_cast<void>(session_.saves.load());
    // Comes after the local save is read, since without a cloud database the sync completes with
    // that record.
    session_.startCloudSync();
    session_.settingsScreen.load(engine::persistentDataPath() / game::Settings::fileName,
                                 engine::isGameLanguage);
    // The subscription below is taken after the load, so the loaded settings are applied once by
    // hand; later changes arrive through the callback.
    applySettings(session_.settingsScreen.settings());
    // The callbacks capture `this`, which is why the app cannot be copied. `subscriptions_` is
    // declared after `session_` and `sounds_`, so the handles are destroyed before either of them.
    subscriptions_.push_back(session_.settingsScreen.changed.subscribe(
        [this](const game::Settings& settings) { applySettings(settings); }));
    // Applying the settings may have switched full screen, so the size is read again.
    refreshSize();
    subscriptions_.push_back(session_.toolbox.toggleSimulationAction.subscribe(
        [this](bool on) { sounds_.play(on ? Sound::SimulateOn : Sound::SimulateOff); }));
    subscriptions_.push_back(
        session_.controller.elementsParent().elementCreated.subscribe([this](game::Element&) {
            // A replay creates elements too; only those placed outside one make the sound.
            if (!session_.replaying()) sounds_.play(Sound::Place);
        }));
    // Only the blocker and the scene time are kept here; `drawRefusedPlace` works out the fading
    // flash from them.
    subscriptions_.push_back(session_.controller.elementsParent().placeRefused.subscribe(
        [this](game::ElementHandle blocker) {
            refusedBy_ = blocker;
            refusedAt_ = session_.scene.clock().time();
        }));
    // Fills the hit map, so that events polled at the start of the first frame already find the
    // controls.
    layoutInterface(false);
}

// Runs on each settings change, whichever setting it was, so an unchanged language or window mode
// must cost nothing: `useLanguage` returns early and full screen is compared first. An empty
// language means the system's.
void GameApp::applySettings(const game::Settings& settings) {
    sounds_.setGain(settings.soundGain());
    useLanguage(settings.language.empty() ? engine::systemLanguage() : settings.language);
    // The desktop flag contains the bit of `SDL_WINDOW_FULLSCREEN`, so either kind of full screen
    // counts here.
    const bool fullscreen =
        (SDL_GetWindowFlags(sdl_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (fullscreen != settings.fullscreen &&
        SDL_SetWindowFullscreen(sdl_.window(),
                                settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        APP_LOG("[settings] full screen not switched: " << SDL_GetError());
}

// English needs no catalogue. For another language a catalogue that cannot be read is logged and
// not fatal: the code is still set, just without a catalogue.
void GameApp::useLanguage(const std::string& code) {
    if (code == engine::currentLanguage()) return;
    std::optional<engine::Catalogue> catalogue;
    if (code != "en") {
        std::string error;
        catalogue =
            engine::Catalogue::readMo(engine::cataloguePath(engine::localeDir(), code), error);
        if (!catalogue) APP_LOG("[settings] " << code << " reads in English: " << error);
    }
    engine::useLanguage(code, std::move(catalogue));
    APP_LOG("[settings] language " << code);
}

void GameApp::restoreWindowPlace() {
    const auto& place = session_.settingsScreen.settings().window;
    if (!place) return;
    windowPlace_.restore(*place);
    refreshSize();
}

// While the tracker has no place to give, the one remembered earlier stays.
void GameApp::rememberWindowPlace() {
    if (const auto place = windowPlace_.place()) session_.settingsScreen.rememberWindow(*place);
}

void GameApp::loadCircuit(const std::string& circuitCommands) {
    session_.loadCircuit(circuitCommands);
}

// Only raises a flag; `afterStep` acts on it in the first frame where neither a replay nor the
// loading overlay is running.
void GameApp::simulateOnceBuilt() {
    simulatePending_ = true;
}

// SDL reports the window in points and the renderer in pixels, and on a dense display they differ:
// 1280 points may be 2560 pixels. The transform must be resized first, because the two lines after
// it read the new values from it.
void GameApp::refreshSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(sdl_.window(), &ww, &wh);
    SDL_GetRendererOutputSize(sdl_.renderer(), &pw, &ph);
    transform_.resize(ww, wh, pw, ph);
    session_.houseAds.displayScale = transform_.pixelsPerPoint();
    session_.resizeScreen(transform_.pixelWidth(), transform_.pixelHeight());
}

// Takes the frame's own step, then up to 60 more while loading lasts, so 61 at most. The loop ends
// as soon as loading does, which keeps a finished board from running ahead. Particles advance by
// the same time as the scene in both places.
void GameApp::stepScene(double deltaTime) {
    session_.scene.step(deltaTime);
    effects_.update(static_cast<float>(deltaTime));
    if (!session_.loading.active()) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int i = 0; i < kLoadingFramesPerFrame && session_.loading.active(); ++i) {
        session_.scene.step(engine::Scene::kDefaultFrameTime);
        effects_.update(static_cast<float>(engine::Scene::kDefaultFrameTime));
        // Scripted runs and tests never cut the rebuild short by the clock on the wall: a busy
        // machine would end the same run at another moment of game time.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (loadingPace_ == LoadingPace::WallClockBudget && spent > kLoadingBudgetSeconds) break;
    }
}

void GameApp::afterStep() {
    followEffects();
    // The fastest fan sets the hum's volume: one steady sound, not one per fan. A blown fan
    // is silent.
    float fastest = 0;
    for (game::ElementHandle handle : session_.controller.elementsParent().elements) {
        // Handles of other parts give no fan. The test for a positive `degreesPerSecond` also
        // keeps the division below away from zero.
        if (const game::Fan* fan = session_.behaviours.fan(handle);
            fan && !fan->blown() && fan->degreesPerSecond > 0)
            fastest = std::max(
                fastest, std::abs(fan->angularVelocity()) / (fan->degreesPerSecond * 6.2831853f));
    }
    // Set each frame, so the hum falls to zero as soon as the simulation is off, whatever speed
    // the fans still report.
    sounds_.hum(session_.boardIntents.simulating() ? fastest : 0.0f);
    // The intent is a toggle, so it is requested only while the simulation is off; otherwise a
    // player who had already started it would see it stop. The flag is dropped either way.
    if (simulatePending_ && !session_.replaying() && !session_.loading.active()) {
        simulatePending_ = false;
        if (!session_.boardIntents.simulating())
            session_.boardIntents.request(game::BoardIntent::ToggleSimulation);
    }
}

// The core says which effects play; each new one starts its particles here.
void GameApp::followEffects() {
    const auto& playing = session_.effects.effects();
    const float cell = session_.controller.grid().GetCellSize();
    for (const game::SpawnedEffect& effect : playing) {
        const bool seen =
            std::any_of(seenEffects_.begin(), seenEffects_.end(),
                        [&](const game::SpawnedEffect& s) { return sameEffect(s, effect); });
        if (seen) continue;
        // The look is chosen by number, so `EffectLook` must list its values in the same order as
        // the core's effects. Reordering one alone would start the wrong particles.
        effects_.spawn(static_cast<EffectLook>(static_cast<int>(effect.effect)), effect.position,
                       static_cast<float>(effect.scale), cell);
        // A kind that matches none of these cases plays silently.
        switch (game::effectKind(effect.effect).sound) {
            case game::EffectSound::Zap:
                sounds_.play(Sound::Zap);
                break;
            case game::EffectSound::Burst:
                sounds_.play(Sound::Burst);
                break;
            case game::EffectSound::Success:
                sounds_.play(Sound::Success);
                break;
            case game::EffectSound::Miss:
                sounds_.play(Sound::Miss);
                break;
        }
    }
    // Replaced rather than appended to, so ended effects drop out and the list stays as short as
    // the playing one. Doing it after the loop lets two identical effects that are new in the same
    // frame both start.
    seenEffects_.assign(playing.begin(), playing.end());
}

// Events are drained before the step, so input acts within the same frame.
void GameApp::frame(double deltaTime, DrawMode drawMode) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // Only sets the flag: the rest of this frame still runs, and the loop that called it stops
    // afterwards.
    if (session_.menus.quitRequested()) quit_ = true;
    refreshSize();
    stepScene(deltaTime);
    afterStep();
    if (drawMode == DrawMode::Draw) {
        draw();
    } else {
        // Clicks and script steps look controls up in the hit map, so it must follow the scene
        // even when nothing is drawn.
        layoutInterface(false);
    }
    text_.endFrame();
}

// Builds the hit map afresh from the screens now shown. With `drawing` false it does the same
// layout without the notices, tooltip and loading veil, so code that changes a screen can call it
// at once to bring the controls up to date.
void GameApp::layoutInterface(bool drawing) {
    hits_.clear({0, 0, static_cast<float>(transform_.pixelWidth()),
                 static_cast<float>(transform_.pixelHeight())});
    // Zero with a mouse; in mobile mode the fingertip size is turned from points into pixels.
    const float fingertip =
        session_.router.mobileMode ? kFingertipPoints * transform_.pixelsPerPoint() : 0;
    UiKit ui{batch_, sprites_, text_, hits_, transform_.uiScale(), fingertip, drawing, hoverPixel_};
    ScreenContext context{ui,       session_,   transform_,
                          editing_, shellView_, session_.scene.clock().time()};
    for (const ScreenEntry* screen : shownScreens(session_)) screen->layout(context);
    editing_.endLayout();
    const SDL_FRect& clear = shellView_.boardClearArea;
    const float height = static_cast<float>(transform_.pixelHeight());
    // The interface measures y from the top and the camera from the bottom, so the area is flipped
    // into left, bottom, right, top. With a height of 1000, a clear area at y 100 that is 700 high
    // runs from 200 to 900.
    session_.camera.setClearArea(
        {clear.x, height - clear.y - clear.h, clear.x + clear.w, height - clear.y});
    if (drawing) {
        // On the board notices sit under the tool bar; home has a place of its own for them.
        const bool home = std::string_view(topScreen(session_).name) == "home";
        // Notices, the tooltip and the loading veil pass over the screens for a moment.
        hits_.closeLayer();
        drawNotification(
            ui, session_.notificationScreen, transform_.pixelWidth(),
            home ? homeNotificationSlot(ui, static_cast<float>(transform_.pixelHeight()))
                 : NotificationSlot{ui.px(70)});
        hits_.closeLayer();
        drawTooltip(ui);
        hits_.closeLayer();
        drawLoading(ui, session_.loading, transform_.pixelWidth(), transform_.pixelHeight());
        hits_.closeLayer();
    }
}

// Tracks the area under the pointer as well as drawing, and is called only on drawn frames. Areas
// are compared by name because each layout rebuilds them. Entering another area restarts the wait,
// while moving within one does not.
void GameApp::drawTooltip(UiKit& ui) {
    const UiArea* area = hits_.at(hoverPixel_);
    const double now = session_.scene.clock().time();
    if (!area || area->name != hoverArea_) {
        hoverArea_ = area ? area->name : std::string{};
        hoverSince_ = now;
        return;
    }
    // A press held on a control hides the tooltip until it is released.
    if (area->tooltip.empty() || now - hoverSince_ < kTooltipDelaySeconds || !pressedAreas_.empty())
        return;
    const std::string tooltip = engine::translate(area->tooltip);
    const TextTexture& t = text_.get(tooltip, ui.fontSize(13));
    // The padding is twice the label's offset below, 7 and 4 on each side, and the text is
    // measured at the size it is drawn in, 13. Change these together or the text will sit off
    // centre.
    const float w = static_cast<float>(t.width) + ui.px(14),
                h = static_cast<float>(t.height) + ui.px(8);
    float x = std::clamp(area->rect.x, 0.0f, static_cast<float>(transform_.pixelWidth()) - w);
    float y = area->rect.y + area->rect.h + ui.px(6);
    // Moves above the area when there is no room below. In a window 800 high at scale 1, an area
    // from 740 to 780 with a tooltip 24 high would end at 810, so it goes to 710 instead.
    if (y + h > static_cast<float>(transform_.pixelHeight())) y = area->rect.y - h - ui.px(6);
    ui.panel({x, y, w, h}, {0.05f, 0.06f, 0.08f, 0.95f});
    ui.shownLabel(tooltip, x + ui.px(7), y + ui.px(4), 13, palette::kText);
}

void GameApp::draw() {
    SDL_Renderer* renderer = sdl_.renderer();
    const SDL_Color bg = toSdl(palette::kBackground);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    // An opaque home screen hides the whole board: drawing it would be work no one sees.
    const game::MainMenu& home = session_.mainMenu;
    // A home screen that is still fading lets the board show through, so the board is drawn until
    // the alpha reaches 1.
    if (!home.shown() || home.mainMenuCanvas.alpha < 1.0f) drawWorld();
    layoutInterface(true);
    // Geometry still waiting in the batch must reach the renderer before the frame is presented or
    // captured.
    batch_.flush();
}

// Paints from back to front: grid, parts, highlights, ghost and refusal flash, electrons,
// particles, then the labels. Moving a call changes what covers what.
void GameApp::drawWorld() {
    const game::GridV2& grid = session_.controller.grid();
    drawGrid(batch_, transform_, session_.mainCamera,
             {grid.GetWidth(), grid.GetHeight(), grid.GetCellSize(), grid.GetOriginPosition()});
    // Labels are not drawn as the parts are: they gather in `labels_` and are drawn at the end of
    // this method.
    DrawTarget target{batch_, sprites_, transform_, session_.mainCamera, labels_};
    const game::ElementBehaviours& behaviours = session_.behaviours;
    drawBoard(target, session_.controller.board(), session_.controller.elementsParent().elements,
              [&behaviours](const game::Element& element) {
                  return componentLookOf(element, behaviours);
              });
    drawSimulationHighlight(target, session_.controller.board(), session_.simulation.highlight());
    if (session_.levels.enableLevelMode) {
        std::vector<game::ElementHandle> missed;
        for (game::ElementHandle handle : session_.controller.elementsParent().elements) {
            // A handle may not resolve to an element, so it is tested before use.
            const game::Element* element = session_.controller.board().element(handle);
            if (element && session_.levels.missedGoal(element->elementId)) missed.push_back(handle);
        }
        drawMissedGoals(target, session_.controller.board(), missed);
    }
    drawPlacementGhost(target);
    drawRefusedPlace(target);

    electronDots_.clear();
    for (const game::Electron* electron : session_.electrons.activeElectrons()) {
        if (electron->active())
            electronDots_.push_back({electron->position(), electron->spriteColor()});
    }
    drawElectrons(target, electronDots_, grid.GetCellSize());
    effects_.draw(target);
    // `drawLabels` is not given the batch, so the geometry has to go out first for the labels to
    // end up on top of it.
    batch_.flush();
    // Kept for the interface dump: the board's labels are texts the player reads too.
    boardTexts_.clear();
    for (const QueuedLabel& label : labels_) {
        const TextTexture& texture = text_.get(label.text, label.pixelSize);
        const auto w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
        boardTexts_.push_back({label.text,
                               {label.center.x - w * label.alignX, label.center.y - h * 0.5f, w, h},
                               label.center});
    }
    drawLabels(labels_, text_);
}

void GameApp::drawPlacementGhost(DrawTarget& target) {
    // While the add tool waits for a press, the chosen part shows where a click would put it,
    // see-through where it fits and red where something is in the way.
    game::ElementsParent& elements = session_.controller.elementsParent();
    // A negative hover x means no mouse position is known yet. The hit map here is still the one
    // from the previous layout, because the interface is laid out after the world.
    if (!session_.toolbox.isAddElement() || elements.previewIsNew() || hoverPixel_.x < 0 ||
        std::string_view(topScreen(session_).name) != "board" || session_.replaying() ||
        hits_.at(hoverPixel_))
        return;
    // There is no block where the pointer is off the grid. Elsewhere the ghost snaps to the
    // block's centre, the same point `canPlaceAt` is asked about.
    const game::GridBlock* block = session_.controller.grid().GetValue(
        transform_.pixelsToWorld(session_.mainCamera, hoverPixel_));
    if (!block) return;
    const game::ElementType type = session_.toolbox.getSelectedElementType();
    const bool fits = elements.canPlaceAt(type, block->center);
    ElementCanvas canvas(target, block->center, 0,
                         session_.controller.grid().GetCellSize() * elements.elementScale);
    canvas.setTint(fits ? palette::kGhostFits : palette::kGhostBlocked);
    drawComponent(canvas, type, {});
}

void GameApp::drawRefusedPlace(DrawTarget& target) {
    // The part a refused drop landed on flashes red for a moment: that is why nothing was placed.
    constexpr double kFlashSeconds = 0.6;
    // `refusedAt_` starts far in the past, so nothing flashes before the first refusal. A blocker
    // that has since gone ends the flash early.
    const double age = session_.scene.clock().time() - refusedAt_;
    const game::Element* blocker = session_.controller.board().element(refusedBy_);
    if (!blocker || age > kFlashSeconds) return;
    // Fades evenly: 1 at the refusal, 0.75 after 0.15 s and 0 after 0.6 s.
    const float strength = static_cast<float>(1.0 - age / kFlashSeconds);
    const SDL_Color red = toSdl(palette::withAlpha(palette::kAlert, strength));
    // Follows the zoom but stays visible from afar: 40 pixels per unit give a line of 6 pixels,
    // while 10 would give 1.5 and are raised to 3.
    const float width = std::max(3.0f, target.transform.pixelsPerWorldUnit(target.camera) * 0.15f);
    // The modulo closes the outline by joining corner 3 to corner 0.
    for (std::size_t i = 0; i < 4; ++i) {
        target.batch.line(
            target.transform.worldToPixels(target.camera, blocker->selectEdgeCorners[i]),
            target.transform.worldToPixels(target.camera, blocker->selectEdgeCorners[(i + 1) % 4]),
            width, red);
    }
}

void GameApp::present() {
    SDL_RenderPresent(sdl_.renderer());
}

void GameApp::runInteractive() {
    // The default pace is fixed frames, which other ways of running keep.
    loadingPace_ = LoadingPace::WallClockBudget;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool slept = false;
    while (!quit_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not become one giant physics step; after
        // a sleep nothing was moving, and the time slept must reach the routine it woke for.
        const double dt = std::min(static_cast<double>(now - last) / frequency,
                                   slept ? kLongestSleepSeconds : 0.1);
        last = now;
        // If the counter has not advanced, a default step is taken instead of one of zero length.
        frame(dt > 0 ? dt : engine::Scene::kDefaultFrameTime);
        present();
        const double quiet = quietUntil() - session_.scene.clock().time();
        // Sleeping pays only when the quiet lasts longer than one frame. The flag also tells the
        // next turn to accept a longer step.
        slept = quiet > engine::Scene::kDefaultFrameTime;
        if (slept) {
            // Nothing moves: sleep until the player acts or the next timed change is due. The
            // bound covers changes that arrive from outside the frame loop.
            const double seconds = std::min(quiet, kLongestSleepSeconds);
            // With a null event SDL leaves the event that woke it in the queue, so the next frame
            // polls and handles it.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
            continue;
        }
        // While things move, one frame per refresh of the display, whether or not the renderer
        // waits for it.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double frameSeconds = displayFrameSeconds();
        // Rounded down to whole milliseconds so as not to ask for too much: at 60 Hz a frame that
        // took 5 ms leaves 11.67 and waits 11.
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    // Done once the loop has ended, so the settings get the place the window had last.
    rememberWindowPlace();
}

// SDL gives a refresh rate of 0 when it does not know it. The tests run left to right, so `mode`
// is read only after SDL has filled it.
double GameApp::displayFrameSeconds() const {
    constexpr int kUsualRefreshHz = 60;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl_.window());
    const int hz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : kUsualRefreshHz;
    return 1.0 / hz;
}

// Answering the current time means "not quiet". Running particles and a waiting simulation start
// both need frames that the scene's own forecast does not include.
double GameApp::quietUntil() const {
    const double now = session_.scene.clock().time();
    if (!effects_.empty() || simulatePending_) return now;
    const double scene = session_.scene.quietUntil();
    // A tooltip waits for the pointer to rest.
    const UiArea* area = hits_.at(hoverPixel_);
    if (area && area->name == hoverArea_ && !area->tooltip.empty() &&
        now < hoverSince_ + kTooltipDelaySeconds) {
        // The tooltip may be due before the scene is: hovering since 12.0 with a scene quiet until
        // 20.0 gives 12.5. Without this the loop could sleep past the moment it should appear.
        return std::min(scene, hoverSince_ + kTooltipDelaySeconds);
    }
    return scene;
}

}  // namespace frontend
