// Scripted runs: the named presses and typing of the command line, and the JSON picture of the
// interface that a script leaves behind.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app_log.h"
#include "frontend/game_app.h"
#include "game/common/element_type.h"
#include "game/session/level_report.h"

namespace frontend {
namespace {

using Json = nlohmann::ordered_json;

// The order is left, top, width, height, so a reader of the JSON gets the far corner by adding the
// last two to the first two.
Json rectJson(const SDL_FRect& r) {
    return Json::array({r.x, r.y, r.w, r.h});
}

// The board cells wholly inside the window, as [first column, first row, last column, last
// row]: where board steps of a script can press.
Json viewJson(game::GameSession& session, const ScreenTransform& transform) {
    const game::GridV2& grid = session.controller.grid();
    const float cell = grid.GetCellSize();
    const engine::Vec3 origin = grid.GetOriginPosition();
    // Pixel rows count downwards while the board's y grows upwards, so the low corner of the view
    // is the window's bottom left pixel and the high corner its top right.
    const engine::Vec3 low = transform.pixelsToWorld(
        session.mainCamera, {0, static_cast<float>(transform.pixelHeight())});
    const engine::Vec3 high = transform.pixelsToWorld(
        session.mainCamera, {static_cast<float>(transform.pixelWidth()), 0});
    // A cell whose edge lies on the window's within float rounding is wholly in it.
    constexpr float kRounding = 1e-3f;
    // Rounds up to the first cell that begins inside the window. With cells of size 1 and the
    // origin at 0, a window edge at 2.3 gives 3, while one at 2.0005 still gives 2 thanks to the
    // rounding allowance. The clamp keeps the index on the grid when the window reaches past it.
    auto first = [&](float world, float from, int count) {
        return std::clamp(static_cast<int>(std::ceil((world - from) / cell - kRounding)), 0,
                          count - 1);
    };
    auto last = [&](float world, float from, int count) {
        return std::clamp(static_cast<int>(std::floor((world - from) / cell + kRounding)) - 1, 0,
                          count - 1);
    };
    return Json::array(
        {first(low.x, origin.x, grid.GetWidth()), first(low.y, origin.y, grid.GetHeight()),
         last(high.x, origin.x, grid.GetWidth()), last(high.y, origin.y, grid.GetHeight())});
}

Json boardJson(game::GameSession& session, const ScreenTransform& transform) {
    Json elements = Json::array();
    for (game::ElementHandle handle : session.controller.elementsParent().elements) {
        const game::Element* element = session.controller.board().element(handle);
        if (!element) continue;
        const engine::Vec3 p = element->position();
        elements.push_back({{"type", game::elementTypeName(element->elementType)},
                            {"position", {p.x, p.y}},
                            {"lit", session.behaviours.visibleState(handle).lit}});
    }
    Json wires = Json::array();
    game::Board& board = session.controller.board();
    board.forEachWire([&](game::WireHandle handle, const game::Wire& wire) {
        const game::Node* a = board.node(wire.nodeA);
        const game::Node* b = board.node(wire.nodeB);
        // Both ends are read below, so a wire that is no longer live or lacks a node is left out.
        if (!board.live(handle) || !a || !b) return;
        wires.push_back(
            {{"from", {a->nodePoint.x, a->nodePoint.y}}, {"to", {b->nodePoint.x, b->nodePoint.y}}});
    });
    const auto& name = session.circuits.currentCircuitName();
    // The level number is entered as null first, so the key is present in every document and keeps
    // its place in the ordered object when the number is filled in afterwards.
    Json document{{"elements", elements},
                  {"wires", wires},
                  {"view", viewJson(session, transform)},
                  {"levelMode", session.menus.levelMode()},
                  {"levelNo", nullptr},
                  {"circuitName", name ? Json(*name) : Json(nullptr)}};
    // The level open now, which Next level and Restart move on from the one picked in the list.
    if (session.menus.levelMode() && session.levels.currentLevel)
        document["levelNo"] = session.levels.currentLevelNo;
    return document;
}

}  // namespace

// False means "not yet": runScripted then runs a frame and tries the same step again. Typing and
// board gestures therefore check that they can act before they change anything.
bool GameApp::tryStep(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Type:
            if (!editing_.focused()) return false;
            editing_.replaceText(step.value);
            layoutInterface(false);
            return true;
        case ScriptStep::Kind::Press:
            return pushClick(step.value);
        case ScriptStep::Kind::BoardTap:
        case ScriptStep::Kind::BoardDrag:
            return playBoardGesture(step);
    }
    return false;
}

// The half moves the point from the cell's corner to its middle: cell 3 of size 1 from origin 0
// gives 3.5. The cell is not checked against the grid here; boardTakesPressAt does that.
engine::Vec3 GameApp::cellCentre(BoardCell cell) const {
    const game::GridV2& grid = session_.controller.grid();
    const float size = grid.GetCellSize();
    const engine::Vec3 origin = grid.GetOriginPosition();
    return {origin.x + (static_cast<float>(cell.x) + 0.5f) * size,
            origin.y + (static_cast<float>(cell.y) + 0.5f) * size, 0};
}

bool GameApp::boardTakesPressAt(BoardCell cell) const {
    const game::GridV2& grid = session_.controller.grid();
    if (std::string_view(topScreen(session_).name) != "board" || session_.loading.active() ||
        session_.replaying() || cell.x >= grid.GetWidth() || cell.y >= grid.GetHeight())
        return false;
    // The centre must fall on a pixel of the window, where x equal to the width is already
    // outside, and no interface area may lie over it, since the press would then not be the
    // board's.
    const PixelPoint p = transform_.worldToPixels(session_.mainCamera, cellCentre(cell));
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(transform_.pixelWidth()) &&
           p.y < static_cast<float>(transform_.pixelHeight()) && !hits_.at(p);
}

// This only queues an event in SDL; nothing on the board changes until a later frame handles it,
// which is why playBoardGesture runs frames between its calls.
void GameApp::pushPointer(game::PointerPhase phase, engine::Vec3 world) const {
    const PixelPoint at = worldToWindow(world);
    if (!session_.router.mobileMode) {
        pushMouse(phase, at);
        return;
    }
    // A finger reports fractions of the window.
    int w = 1, h = 1;
    // The sizes begin at 1 and are held to at least 1 below, so the division is defined even if
    // SDL reports nothing. In a window 800 wide, x 400 becomes 0.5.
    SDL_GetWindowSize(sdl_.window(), &w, &h);
    SDL_Event e{};
    e.type = phase == game::PointerPhase::Down ? SDL_FINGERDOWN
             : phase == game::PointerPhase::Up ? SDL_FINGERUP
                                               : SDL_FINGERMOTION;
    // The touch id is the same in every event and the finger id stays zero, so the down, the moves
    // and the up read as one finger.
    e.tfinger.touchId = 1;
    e.tfinger.x = at.x / static_cast<float>(std::max(w, 1));
    e.tfinger.y = at.y / static_cast<float>(std::max(h, 1));
    SDL_PushEvent(&e);
}

bool GameApp::playBoardGesture(const ScriptStep& step) {
    // Both ends are tested before the first event goes out, so a refused gesture leaves no pointer
    // held down and can be tried again.
    if (!boardTakesPressAt(step.from) || !boardTakesPressAt(step.to)) return false;
    // The pointer goes down, travels in steps a frame apart as a hand moves it, and comes up;
    // the release lands on the caller's next frame. Each point is placed afresh, so a view
    // that is still settling cannot carry the gesture off its cells.
    constexpr int kDragSteps = 8;
    const double dt = engine::Scene::kDefaultFrameTime;
    const engine::Vec3 from = cellCentre(step.from), to = cellCentre(step.to);
    pushPointer(game::PointerPhase::Down, from);
    frame(dt, DrawMode::Skip);
    if (step.kind == ScriptStep::Kind::BoardDrag) {
        for (int i = 1; i <= kDragSteps; ++i) {
            // The fraction runs from 1/8 to 1, so the last move already stands on the target
            // before the release. A drag from x 2.5 to 6.5 advances 0.5 a frame: 3.0, 3.5 and on
            // to 6.5.
            const float t = static_cast<float>(i) / kDragSteps;
            pushPointer(game::PointerPhase::Move, from + (to - from) * t);
            frame(dt, DrawMode::Skip);
        }
    }
    pushPointer(game::PointerPhase::Up, to);
    return true;
}

// Only words the error of a press that timed out: it tells a control that was there but disabled
// from one that could not be seen at all.
bool GameApp::shownButDisabled(const std::string& control) const {
    const auto& areas = hits_.areas();
    return std::any_of(areas.begin(), areas.end(), [&](const UiArea& area) {
        return area.name == control && area.isControl() && !area.covered && !area.enabled;
    });
}

// Sleeps one frame's time while a short code request is pending, because the answer comes in real
// time and frames run here without pause would race ahead of it. The result tells the caller that
// the frame was spent waiting.
bool GameApp::waitedForServer() {
    if (!session_.shortCodes.waiting()) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(engine::Scene::kDefaultFrameTime));
    return true;
}

// Each step is retried frame by frame until it succeeds or its allowance runs out; then the run
// goes on for the requested seconds and draws once at the end. Deadlines are read from the scene's
// clock, not the wall clock.
RunResult GameApp::runScripted(const ScriptRun& run) {
    const double dt = engine::Scene::kDefaultFrameTime;
    const engine::FrameClock& clock = session_.scene.clock();
    // The run sees what a player would: the launch sync settles first. The cloud answers on
    // the wall clock however fast frames run, so until then frames go at the game's own pace.
    while (!quit_ && !session_.cloudSync.syncCompleted()) {
        frame(dt, DrawMode::Skip);
        std::this_thread::sleep_for(std::chrono::duration<double>(dt));
    }
    double stepSince = clock.time();
    double readyAt = clock.time();
    for (const ScriptStep& step : run.steps) {
        // Half a frame of tolerance absorbs rounding in the summed clock: with frames of 0.02, a
        // time of 0.2999 counts as having reached 0.30. The order of the test matters, as tryStep
        // acts when it succeeds and must not be called before the pause is over.
        while (!quit_ && (clock.time() + dt * 0.5 < readyAt || !tryStep(step))) {
            // Counting from the later of the two times keeps the pause after a press from using up
            // the next step's allowance.
            if (clock.time() - std::max(stepSince, readyAt) > kStepWaitSeconds) {
                std::string what;
                switch (step.kind) {
                    case ScriptStep::Kind::Press:
                        what = "--press " + step.value +
                               (shownButDisabled(step.value) ? ": the control is shown but disabled"
                                                             : ": the control never appeared");
                        break;
                    case ScriptStep::Kind::Type:
                        what = "--type found no text input to type into";
                        break;
                    case ScriptStep::Kind::BoardTap:
                    case ScriptStep::Kind::BoardDrag:
                        what = "--press " + step.value +
                               ": the board never showed those cells free to press";
                        break;
                }
                return {RunResult::kControlNeverAppeared,
                        what + " (screen " + topScreen(session_).name + ")"};
            }
            frame(dt, DrawMode::Skip);
            // Time spent waiting for the server does not count against the step, so its allowance
            // starts anew with each such frame.
            if (waitedForServer()) stepSince = clock.time();
        }
        if (quit_) break;
        APP_LOG("[script] " << (step.kind == ScriptStep::Kind::Type ? "typed " : "pressed ")
                            << step.value);
        frame(dt, DrawMode::Skip);  // the pushed click lands
        // Only a press is followed by a pause; after typing or a board gesture the next step may
        // be tried at once.
        readyAt = clock.time() + (step.kind == ScriptStep::Kind::Press ? kAfterPressSeconds : 0);
        stepSince = clock.time();
    }
    while (!quit_ && clock.time() + dt * 0.5 < readyAt) frame(dt, DrawMode::Skip);
    const double end = clock.time() + run.seconds;
    // A short code request still pending keeps the run going past its end, so the final picture
    // and the JSON show its outcome.
    while (!quit_ && (clock.time() + dt * 0.5 < end || session_.shortCodes.waiting())) {
        frame(dt, DrawMode::Skip);
        static_cast<void>(waitedForServer());
    }
    // The frames run above skip drawing, so the picture is made here, with a step of zero so that
    // no further time passes.
    frame(0, DrawMode::Draw);
    RunResult result;
    if (run.screenshot) {
        // The capture comes before present, because SDL does not keep the back buffer's contents
        // once it has been presented.
        SurfacePtr surface = capture();
        result.error = savePng(surface.get(), *run.screenshot);
        if (result.error.empty())
            APP_LOG("voltwork: screenshot written to " << run.screenshot->string());
        else
            result.exitCode = 1;
    }
    present();
    return result;
}

// Reads the areas and texts as they stand and lays nothing out itself, so at least one frame must
// have run before the answer means anything.
std::string GameApp::describeInterface() {
    game::GameSession& session = session_;
    Json controls = Json::array();
    for (const UiArea& area : hits_.areas()) {
        // A covered control is left out, while a disabled one stays in with enabled set to false.
        if (!area.isControl() || area.covered) continue;
        controls.push_back({{"name", area.name},
                            {"text", area.text},
                            {"enabled", area.enabled},
                            {"rect", rectJson(area.rect)}});
    }
    Json texts = Json::array();
    for (const UiText& text : hits_.texts())
        texts.push_back({{"text", text.text}, {"rect", rectJson(text.rect)}});
    // The board's labels (values, colours, level ids) while nothing covers the board.
    if (std::string_view(topScreen(session_).name) == "board") {
        for (const UiText& text : boardTexts_)
            texts.push_back({{"text", text.text}, {"rect", rectJson(text.rect)}});
    }
    Json document{{"screen", topScreen(session_).name},
                  {"controls", controls},
                  {"texts", texts},
                  {"notifications", session_.messagesShown()},
                  {"board", boardJson(session, transform_)},
                  {"retries", session_.toolbox.retryCounter.currentNumber},
                  {"level", game::levelReport(session)},
                  {"unsavedChanges", session.circuits.hasUnsavedChanges()}};
    return document.dump(2) + "\n";
}

}  // namespace frontend
