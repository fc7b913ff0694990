/*
 * Builds the whole game session in one constructor and holds the flows that cut across its
 * components: opening and sharing level codes, fitting the view to the circuit, and following the
 * cloud sync. Components rarely call each other directly here; they raise events, and callbacks
 * kept in subscriptions_ pass these on to the component that must act. Pointer events go from the
 * router to the board editor, but are dropped while replaying() holds. A share code ends in
 * openCode(), either at once or after the level server has turned a short code into a full one.
 * The cloud and view callbacks are added only by startCloudSync().
 */
#include "game/session/game_session.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/sharing/share_code.h"
#include "game/sharing/share_messages.h"
#include "game/sharing/short_code.h"

namespace game {
namespace {

// Works on its own copy, so the caller's configuration stays as it was. Resolving inside the
// initializer matters because later members, such as the save store and the toolbox, read config
// while they are being built.
MainConfig resolved(MainConfig config) {
    config.resolve();
    return config;
}

}  // namespace

// Runs while the session is still under construction, to build `levels`. It may therefore hand out
// only members declared above `levels` in the class; moving one of them below it would pass on an
// object that does not exist yet.
LevelCollaborators GameSession::levelCollaborators(GameSession& game, LevelStore& store) {
    LevelCollaborators with{game.scene,
                            store,
                            game.controller,
                            game.commands,
                            game.toolbox,
                            game.behaviours,
                            game.effects,
                            game.notifications,
                            game.loading,
                            game.levelFlags,
                            game.instructionScreen,
                            game.levelStatusScreen,
                            game.mainCamera,
                            game.simulation.partsShownAction,
                            game.simulation.switchFlippedAction};
    with.cameraController = &game.camera;
    with.configScreen = &game.levelConfigScreen;
    with.levelInfoScreen = &game.levelInfoScreen;
    return with;
}

// Members are built in the order the class declares them, whatever the order written here. The
// solver reference can fall back on ngspice because that member comes just before it, and the
// level store can fall back on savedLevels for the same reason. The body runs once every member
// exists, so the callbacks below may capture any of them.
GameSession::GameSession(MainConfig mainConfig, LevelStore* levelStore, CloudDatabase* cloud,
                         Solver* otherSolver)
    : config(resolved(mainConfig)),
      solver(otherSolver ? *otherSolver : ngspice),
      levels(levelCollaborators(*this, levelStore ? *levelStore : savedLevels),
             config.enableLevelEditorMode),
      cloudSync(scene, saves, cloud, {}),
      shortCodes(cloud) {
    router.mobileMode = config.enableMobileMode;
    // Subscribed ahead of the start calls below, so that a message raised by one of them is
    // recorded too.
    subscriptions_.push_back(notifications.onMessage.subscribe(
        [this](const std::string& message, NotifyTime) { messages_.push_back(message); }));

    loading.start();
    adLoadingScreen.start(adHandler.hideLoadingAction);

    EditorCollaborators collaborators;
    collaborators.toolbox = &toolbox;
    // A callback and not a value: the editor gets the position at the moment it asks, with the
    // camera as it then stands.
    collaborators.pointer = [this] { return pointerWorldPosition(); };
    collaborators.recorder = &commands;
    collaborators.simulation = &simulation;
    collaborators.resistanceMenu = &resistanceMenu;
    collaborators.ledMenu = &ledMenu;
    collaborators.rotateMenu = &rotateMenu;
    collaborators.levelFlow = &levels;
    controller.connect(collaborators);
    subscriptions_.push_back(
        controller.board().limitReached.subscribe([this](const std::string& notice) {
            notifications.displayWarningMessage(notice, NotifyTime::MEDIUM);
        }));
    subscriptions_.push_back(commands.rebuildStopped.subscribe([this] {
        notifications.displayWarningMessage(
            "This circuit took too long to build and was not opened", NotifyTime::MEDIUM);
    }));

    // The input layer turns the pointer into the world position the board acts at. A live
    // gesture while a replay runs would be recorded into the history being replayed.
    subscriptions_.push_back(router.leftClickAction.subscribe([this](const PointerEvent&) {
        if (!replaying()) controller.onLeftClickDown(pointerWorldPosition());
    }));
    subscriptions_.push_back(router.onDragAction.subscribe([this](const PointerEvent&) {
        if (!replaying()) controller.onDrag(pointerWorldPosition());
    }));
    subscriptions_.push_back(router.onPointerUpAction.subscribe([this](const PointerEvent&) {
        if (!replaying()) controller.onLeftClickUp(pointerWorldPosition());
    }));
    subscriptions_.push_back(router.cancelGestureAction.subscribe([this] {
        if (!replaying()) controller.cancelOpenGesture();
    }));
    router.start();

    const GridV2& grid = controller.grid();
    // Electrons in colours of their own, apart from the copper wires and the cyan terminal dots
    // they pass for every common colour vision. Yellow and lime look alike without red or green
    // cones, so they are not given to neighbouring loops.
    electrons.electronColors = {{1, 0.92f, 0.45f, 1}, {1, 0.3f, 0.85f, 1}, {0.7f, 1, 0.2f, 1}};
    // At the first view of a 720-pixel-high window a block is 32 pixels or more, enough for
    // every part's labels to read at 12 pixels.
    camera.defaultZoom = 11;
    camera.start({grid.GetOriginPosition(), grid.GetCellSize(), grid.GetWidth(), grid.GetHeight()});

    toolbox.start();
    toolbox.enableSandboxMode();

    simulation.start();
    subscriptions_.push_back(simulation.simStartCompleteAction.subscribe(
        [this] { toolbox.simulateToggle.simStartComplete(); }));
    commands.editor = &controller;
    commands.loadingAnimation = &loading;
    commands.subscribeToToolbox(toolbox.undoAction, toolbox.redoAction);
    circuits.start(toolbox.saveAction);

    levelInfoScreen.levelMakerHandler = &levels;
    subscriptions_.push_back(levels.showInterstitialAdAction.subscribe(
        [this](std::int32_t nextLevel) { adHandler.showInterstitialAd(nextLevel); }));
    // Has to wait for the constructor body: the random draw handed to adHandler uses adDraws_,
    // which is declared after it and does not exist when adHandler is built. The sync event is
    // only handed over here; the sync starts in startCloudSync().
    adHandler.start(levelStatusScreen.playAdAction, cloudSync.onSyncCompleteAction);

    subscriptions_.push_back(scene.onUpdate([this] { shortCodes.poll(); }));
    // The answer is dropped because shareLevel() shows its own notices; the same goes for
    // playShareCode() below.
    subscriptions_.push_back(levelInfoScreen.shareCampaignLevelAction.subscribe(
        [this] { static_cast<void>(shareLevel()); }));
    subscriptions_.push_back(codeScreen.onSaveAction.subscribe(
        [this](const std::string& code) { static_cast<void>(playShareCode(code)); }));
    menus.levelMakerHandler = &levels;
    menus.loadLevel = [this](std::int32_t levelNo) {
        return levels.openCampaignLevel(levelNo).has_value();
    };
    subscriptions_.push_back(
        levels.exitToHomeFromLevelAction.subscribe([this] { menus.showMainMenu(); }));
    subscriptions_.push_back(
        menus.newCircuitStarted.subscribe([this] { camera.resetCamPosition(); }));
    // Nothing of the board goes on behind home, whichever way the player came.
    subscriptions_.push_back(menus.homeShown.subscribe([this] {
        // The simulation is stopped only when its toggle is on, and before the level is left, so
        // the level is not taken away under a running simulation.
        if (toolbox.simulateToggleObject.isOn()) toolbox.stopSimulation();
        levels.leaveLevel();
    }));
    menus.start();
    myLevels.showCode = [this](const std::string& code) { showShareCode(code); };
    myLevels.start();
}

// Members are destroyed in reverse order of declaration, so subscriptions_ goes before the
// components its callbacks use. Declaring it above them would turn that round.
GameSession::~GameSession() = default;

// Reads the router's current position and ignores the one in the event that led here, so all
// callers agree on one point. The z that the camera gives is dropped to keep gestures on the
// board's plane.
engine::Vec3 GameSession::pointerWorldPosition() const {
    engine::Vec3 world = mainCamera.screenToWorld(router.pointerScreenPosition());
    world.z = 0;
    return world;
}

void GameSession::resizeScreen(int screenWidth, int screenHeight) {
    mainCamera.screenWidth = static_cast<float>(screenWidth);
    mainCamera.screenHeight = static_cast<float>(screenHeight);
    adPlatform.screenWidth = screenWidth;
}

// Call it once per session: every call appends another set of subscriptions, and each event would
// then be handled twice. A session that never calls it also goes without the banner advert and the
// automatic framing wired below.
void GameSession::startCloudSync() {
    cloudSync.start();
    // A list opened before the sync settled shows the levels the sync brought.
    subscriptions_.push_back(cloudSync.onSyncCompleteAction.subscribe([this] {
        if (levelList.panel.active) levelList.refresh(saves.load().levels);
    }));
    subscriptions_.push_back(menus.boardOpened.subscribe([this] { adHandler.showBannerAdd(); }));
    // An opened circuit, a loaded level or a rebuild appears in view, not wherever the view was.
    // A level's own parts are placed after its circuit is built, across frames.
    subscriptions_.push_back(commands.circuitRebuilt.subscribe([this] {
        // During a level's setup this would frame the circuit without the parts still to come, so
        // the update callback below does it when the setup ends.
        if (!levels.settingUp()) frameCircuit();
    }));
    subscriptions_.push_back(scene.onUpdate([this] {
        // Acts on the change from running to finished. If the last update saw a setup and this one
        // does not, the circuit is framed once; levelSetUp_ then turns false, so later updates
        // leave the player's own view alone.
        if (levelSetUp_ && !levels.settingUp()) frameCircuit();
        levelSetUp_ = levels.settingUp();
    }));
    subscriptions_.push_back(menus.homeShown.subscribe([this] { adHandler.removeBannerAd(); }));
}

// Sorts the cleaned text into two paths. A full code is opened at once and its result returned. A
// short code needs the server, so true then means only that the question was sent; a later refusal
// reaches the player as a notice.
bool GameSession::playShareCode(std::string_view text) {
    const std::string code = cleanShareCode(text);
    if (!isShortShareCode(code)) return openCode(code);
    // Always returns false so that a caller can log, notify and leave in one statement. The server
    // callback keeps a copy of it, since this function has returned by the time a late answer
    // comes.
    const auto refuse = [this](std::string_view problem) {
        APP_LOG("[share] short code refused: " << problem);
        notifications.displayWarningMessage(std::string(problem), NotifyTime::LONG);
        return false;
    };
    if (!shortCodes.available()) return refuse(kShortShareCodeNeedsServer);
    const auto shortCode = shortCodeOf(code);
    if (!shortCode) return refuse(kShortCodeUnknown);
    APP_LOG("[share] asking the level server for " << *shortCode);
    // Typed in the dialog, the level opens only if the player is still waiting there.
    const auto dialogOpen = [this] {
        const DialogState state = codeScreen.state();
        return state == DialogState::Showing || state == DialogState::Shown;
    };
    // Remembered at the time of asking, because a code can also arrive without the dialog. Such a
    // code has no dialog to wait in, and its answer must not be dropped for want of one.
    const bool fromDialog = dialogOpen();
    shortCodes.fetch(*shortCode, [refuse, fromDialog, dialogOpen,
                                  this](const ShortCodeClient::Fetched& fetched) {
        // Example: the player types a code, then closes the dialog before the answer. fromDialog
        // is true and dialogOpen() now false, so neither a level nor a notice appears over what
        // the player is doing instead.
        if (fromDialog && !dialogOpen()) return;
        if (fetched.code.empty()) {
            static_cast<void>(refuse(fetched.problem));
        } else {
            static_cast<void>(openCode(fetched.code));
        }
    });
    return true;
}

// Everything that can fail comes first: the code is read, then the level is opened. Screens are
// hidden only after both succeed, so a refusal leaves the player where they were.
bool GameSession::openCode(const std::string& code) {
    ShareCodeRead read = readShareCode(code);
    if (!read.shared) {
        APP_LOG("[share] code refused: " << read.problem);
        notifications.displayWarningMessage(read.problem, NotifyTime::LONG);
        return false;
    }
    if (!levels.openSharedLevel(std::move(read.shared->level))) return false;
    APP_LOG("[share] playing a shared level");
    codeScreen.hide();
    levelList.hide();
    mainMenu.hide();
    // This path does not go through the menus, so their event is raised by hand for whoever waits
    // on the board opening, such as the banner advert.
    menus.boardOpened.raise();
    return true;
}

bool GameSession::shareLevel() {
    const auto& edits = levels.passingEdits();
    // Both are dereferenced below to build the shared level, so this test must stay ahead of that.
    if (!levels.currentLevel || !edits) {
        notifications.displayWarningMessage(std::string(kShareNeedsPass), NotifyTime::LONG);
        return false;
    }
    if (!makeShareCode) return false;
    const ShareCodeMade made = makeShareCode({*levels.currentLevel, *edits});
    if (made.code.empty()) {
        // Every problem goes to the log, but the player sees only the first. With no problem
        // listed, the notice is the general refusal alone.
        for (const std::string& problem : made.problems) APP_LOG("[share] refused: " << problem);
        notifications.displayWarningMessage(
            std::string(kShareRefused) + (made.problems.empty() ? "" : made.problems.front()),
            NotifyTime::LONG);
        return false;
    }
    APP_LOG("[share] level shared, " << made.code.size() << " characters");
    showShareCode(made.code);
    return true;
}

void GameSession::showShareCode(const std::string& code) {
    levelInfoScreen.hide();
    shareScreen.show(code);
    // Clears the line left by an earlier code; without a level server it stays empty.
    shareNote.clear();
    if (!shortCodes.available()) return;
    // Set before the request, so that an answer arriving during keep() is not overwritten by the
    // waiting text.
    shareNote = kShortCodeAsking;
    shortCodes.keep(code, [this, code](const std::string& shortCode) {
        // The dialog may show another level's code by now.
        if (shareScreen.circuitNameInput.text != code) return;
        if (!shortCode.empty()) APP_LOG("[share] kept on the level server as " << shortCode);
        shareNote = shortCode.empty() ? std::string(kShortCodeNone)
                                      : std::string(kShortCodeShown) + shortCode;
    });
}

void GameSession::openBoardAtOnce() {
    menus.openCircuitEditor();
    mainMenu.mainMenuCanvas.set(false, 0);
}

void GameSession::loadCircuit(const std::string& circuitCommands) {
    commands.buildCircuitDelayed(circuitCommands, 0);
}

void GameSession::frameCircuit() {
    // Empty until the first point, so the box starts there and not at the origin, which would
    // otherwise always be in view. Points (2, 3) and (-1, 5) give the corners (-1, 3) and (2, 5).
    std::optional<std::pair<engine::Vec3, engine::Vec3>> bounds;
    const auto include = [&bounds](engine::Vec3 point) {
        if (!bounds) {
            bounds.emplace(point, point);
            return;
        }
        bounds->first = {std::min(bounds->first.x, point.x), std::min(bounds->first.y, point.y), 0};
        bounds->second = {std::max(bounds->second.x, point.x), std::max(bounds->second.y, point.y),
                          0};
    };
    Board& board = controller.board();
    board.forEachNode([&](NodeHandle handle, const Node& node) {
        if (board.live(handle)) include(node.nodePoint);
    });
    board.forEachElement([&](ElementHandle handle, const Element& element) {
        if (!board.live(handle)) return;
        // Block points and selection corners both count, so the box covers whichever reaches
        // further.
        for (const engine::Vec3 point : element.gridBlockPoints()) include(point);
        for (const engine::Vec3 corner : element.selectEdgeCorners) include(corner);
    });
    if (bounds) camera.frameArea(bounds->first, bounds->second);
}

bool GameSession::replaying() const {
    // Both tests are needed: a level goes on placing parts after its circuit is built, when the
    // command replay alone may already be over.
    return commands.isReplaying() || levels.settingUp();
}

}  // namespace game
