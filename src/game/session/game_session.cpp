#include "game/session/game_session.h"

#include "game/util/util.h"

namespace game {
namespace {

MainConfig resolved(MainConfig config) {
    config.resolve();
    return config;
}

}  // namespace

GameSession::GameSession(MainConfig mainConfig) : config(resolved(mainConfig)) {
    router.mobileMode = config.enableMobileMode;
    subscriptions_.push_back(notifications.onMessage.subscribe(
        [this](const std::string& message, NotifyTime) { messages_.push_back(message); }));
}

GameSession::~GameSession() {
    if (Util::mainCamera == &mainCamera) Util::mainCamera = nullptr;
}

void GameSession::resizeScreen(int screenWidth, int screenHeight) {
    mainCamera.screenWidth = static_cast<float>(screenWidth);
    mainCamera.screenHeight = static_cast<float>(screenHeight);
    loading.screenHeight = screenHeight;
    adPlatform.screenWidth = screenWidth;
    for (SaveScreen* dialog : {&saveScreen, static_cast<SaveScreen*>(&loadScreen),
                               static_cast<SaveScreen*>(&helpScreen)})
        dialog->screenHeight = static_cast<float>(screenHeight);
}

void GameSession::start(int screenWidth, int screenHeight) {
    if (started_) return;
    started_ = true;
    resizeScreen(screenWidth, screenHeight);
    Util::mainCamera = &mainCamera;

    notificationScreen.start();
    loading.start();
    adLoadingScreen.start(adHandler.hideLoadingAction);

    BoardCollaborators collaborators;
    collaborators.toolbox = &toolbox;
    collaborators.pointer = [] { return Util::GetMouseWorldPosition(); };
    collaborators.commandHandler = &commands;
    collaborators.simulationHandler = &simulation;
    collaborators.resistanceMenu = &resistanceMenu;
    collaborators.ledMenu = &ledMenu;
    collaborators.rotateMenu = &rotateMenu;
    controller.connect(collaborators);

    // The input layer turns the pointer into the world position the board acts at. A live
    // gesture while a replay runs would be recorded into the history being replayed.
    subscriptions_.push_back(router.leftClickAction.subscribe([this](const PointerEvent&) {
        if (!commands.isReplaying()) controller.onLeftClickDown(Util::GetMouseWorldPosition());
    }));
    subscriptions_.push_back(router.onDragAction.subscribe([this](const PointerEvent&) {
        if (!commands.isReplaying()) controller.onDrag(Util::GetMouseWorldPosition());
    }));
    subscriptions_.push_back(router.onPointerUpAction.subscribe([this](const PointerEvent&) {
        if (!commands.isReplaying()) controller.onLeftClickUp(Util::GetMouseWorldPosition());
    }));
    router.start();

    const GridV2& grid = controller.grid();
    camera.start({grid.GetOriginPosition(), grid.GetCellSize(), grid.GetWidth(), grid.GetHeight()});

    toolbox.retryCounter.levelStatusScreen = &outOfAttempts;
    toolbox.start();
    toolbox.enableSandboxMode();
    resistanceMenu.start();
    ledMenu.start();
    rotateMenu.start();

    simulation.start();
    subscriptions_.push_back(simulation.simStartCompleteAction.subscribe(
        [this] { toolbox.simulateToggle.simStartComplete(); }));
    commands.gridParentController = &controller;
    commands.elementsParent = &controller.elementsParent();
    commands.loadingAnimation = &loading;
    commands.subscribeToToolbox(toolbox.undoAction, toolbox.redoAction);
    circuits.start(toolbox.saveAction);

    mainMenu.start();
    saveScreen.start();
    loadScreen.start();
    helpScreen.start();
    menus.start();
}

void GameSession::openBoardAtOnce() {
    menus.openCircuitEditor();
    mainMenu.mainMenuCanvas.set(false, 0);
}

void GameSession::loadCircuit(const std::string& circuitCommands) {
    commands.buildCircuitDelayed(circuitCommands, 0);
}

bool GameSession::replaying() const {
    return commands.isReplaying();
}

}  // namespace game
