// Scripted runs: the named presses and typing of the command line, and the JSON picture of the
// interface that a script leaves behind.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app_log.h"
#include "frontend/game_app.h"
#include "game/common/element_type.h"
#include "game/session/level_report.h"

namespace frontend {
namespace {

using Json = nlohmann::ordered_json;

Json rectJson(const SDL_FRect& r) {
    return Json::array({r.x, r.y, r.w, r.h});
}

Json boardJson(game::GameSession& session) {
    Json elements = Json::array();
    for (game::ElementHandle handle : session.controller.elementsParent().elements) {
        const game::Element* element = session.controller.board().element(handle);
        if (!element) continue;
        const engine::Vec3 p = element->position();
        elements.push_back(
            {{"type", game::elementTypeName(element->elementType)}, {"position", {p.x, p.y}}});
    }
    Json wires = Json::array();
    game::Board& board = session.controller.board();
    board.forEachWire([&](game::WireHandle handle, const game::Wire& wire) {
        const game::Node* a = board.node(wire.nodeA);
        const game::Node* b = board.node(wire.nodeB);
        if (!board.live(handle) || !a || !b) return;
        wires.push_back(
            {{"from", {a->nodePoint.x, a->nodePoint.y}}, {"to", {b->nodePoint.x, b->nodePoint.y}}});
    });
    const auto& name = session.circuits.currentCircuitName();
    Json document{{"elements", elements},
                  {"wires", wires},
                  {"levelMode", session.menus.levelMode()},
                  {"levelNo", nullptr},
                  {"circuitName", name ? Json(*name) : Json(nullptr)}};
    if (session.menus.levelMode()) document["levelNo"] = session.menus.openLevelNo();
    return document;
}

}  // namespace

bool GameApp::tryStep(const ScriptStep& step) {
    if (step.kind == ScriptStep::Kind::Type) {
        if (!editing_.focused()) return false;
        editing_.replaceText(step.value);
        layoutInterface(false);
        return true;
    }
    return pushClick(step.value);
}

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
        while (!quit_ && (clock.time() + dt * 0.5 < readyAt || !tryStep(step))) {
            if (clock.time() - std::max(stepSince, readyAt) > kStepWaitSeconds) {
                const std::string what = step.kind == ScriptStep::Kind::Press
                                             ? "--press " + step.value
                                             : "--type found no text input to type into";
                return {RunResult::kControlNeverAppeared,
                        what + ": the control never appeared (screen " + topScreen(session_).name +
                            ")"};
            }
            frame(dt, DrawMode::Skip);
        }
        if (quit_) break;
        APP_LOG("[script] " << (step.kind == ScriptStep::Kind::Press ? "pressed " : "typed ")
                            << step.value);
        frame(dt, DrawMode::Skip);  // the pushed click lands
        readyAt = clock.time() + (step.kind == ScriptStep::Kind::Press ? kAfterPressSeconds : 0);
        stepSince = clock.time();
    }
    while (!quit_ && clock.time() + dt * 0.5 < readyAt) frame(dt, DrawMode::Skip);
    const double end = clock.time() + run.seconds;
    while (!quit_ && clock.time() + dt * 0.5 < end) frame(dt, DrawMode::Skip);
    frame(0, DrawMode::Draw);
    RunResult result;
    if (run.screenshot) {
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

std::string GameApp::describeInterface() {
    game::GameSession& session = session_;
    Json controls = Json::array();
    for (const UiArea& area : hits_.areas()) {
        if (!area.isControl() || area.covered) continue;
        controls.push_back({{"name", area.name},
                            {"text", area.text},
                            {"enabled", area.enabled},
                            {"rect", rectJson(area.rect)}});
    }
    Json texts = Json::array();
    for (const UiText& text : hits_.texts())
        texts.push_back({{"text", text.text}, {"rect", rectJson(text.rect)}});
    Json document{{"screen", topScreen(session_).name},
                  {"controls", controls},
                  {"texts", texts},
                  {"notifications", session_.messagesShown()},
                  {"board", boardJson(session)},
                  {"retries", session_.toolbox.retryCounter.currentNumber},
                  {"level", game::levelReport(session)},
                  {"unsavedChanges", session.circuits.hasUnsavedChanges()}};
    return document.dump(2) + "\n";
}

}  // namespace frontend
