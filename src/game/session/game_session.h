#pragma once
// The playable board scene and the game's composition root: the constructor makes every core
// component and wires them together, so a session is whole once it exists. The front end draws
// what it holds and feeds pointer events to `router`; tools and tests drive the same object
// headlessly.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"
#include "game/ads/ad_handler.h"
#include "game/ads/ad_loading_screen.h"
#include "game/ads/house_ads.h"
#include "game/authoring/my_levels.h"
#include "game/authoring/my_levels_screen.h"
#include "game/behaviours/effect_controller.h"
#include "game/challenges/element_level_config_screen.h"
#include "game/challenges/instruction_screen.h"
#include "game/challenges/level_info_screen.h"
#include "game/challenges/level_load_screen.h"
#include "game/challenges/level_maker_handler.h"
#include "game/challenges/level_status_screen.h"
#include "game/challenges/level_store.h"
#include "game/cloud/cloud_sync_handler.h"
#include "game/config/main_config.h"
#include "game/dialogs/dialog_stack.h"
#include "game/dialogs/input_dialog.h"
#include "game/editor/board_editor.h"
#include "game/electrons/electron_parent.h"
#include "game/history/command_handler.h"
#include "game/input/camera_controller.h"
#include "game/input/touch_controller.h"
#include "game/menus/led_menu.h"
#include "game/menus/resistance_menu.h"
#include "game/menus/rotate_menu.h"
#include "game/notifications/loading_animation.h"
#include "game/notifications/notification_controller.h"
#include "game/notifications/notification_screen.h"
#include "game/save/circuit_save_load_manager.h"
#include "game/save/save_load_manager.h"
#include "game/save/save_store.h"
#include "game/session/board_intents.h"
#include "game/settings/settings_screen.h"
#include "game/sharing/share_code.h"
#include "game/sharing/short_code_client.h"
#include "game/shell/confirm_dialog.h"
#include "game/shell/help_screen.h"
#include "game/shell/load_screen.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_manager.h"
#include "game/simulation/body_electron_hiders.h"
#include "game/simulation/element_behaviours.h"
#include "game/simulation/level_simulation_flags.h"
#include "game/simulation/simulation_handler.h"
#include "game/simulation/value_text.h"
#include "game/solver/ngspice_solver.h"
#include "game/toolbox/tool_box_controller.h"

namespace game {

class GameSession {
  public:
    // Resolves the build profile first, as the configuration object does when the scene loads.
    // The levels come from the player's save file unless a store is given, which must outlive
    // the session. Without a cloud database the launch sync completes with the local record.
    // Circuits are solved by ngspice unless another solver is given, which must outlive the
    // session. Each member takes what it needs from the members declared before it.
    explicit GameSession(MainConfig config = {}, LevelStore* levelStore = nullptr,
                         CloudDatabase* cloud = nullptr, Solver* solver = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The window the camera maps the pointer from; 1280 by 720 until the front end says.
    void resizeScreen(int screenWidth, int screenHeight);
    // The game's launch sync with the cloud. Tools that only borrow the board
    // scene leave it out, so they never read or write the player's save.
    void startCloudSync();

    // Rebuilds the board from a circuit command string under the loading overlay.
    void loadCircuit(const std::string& circuitCommands);
    // Skips the home screen: the board opens at once on a new circuit that has no name yet.
    void openBoardAtOnce();
    // A replay or a level's setup runs: the board takes no edits from the player.
    bool replaying() const;
    // Puts every component and wire point of the board in view (nothing on an empty board).
    void frameCircuit();
    // The world point under the player's pointer, z = 0: where a gesture on the board acts.
    engine::Vec3 pointerWorldPosition() const;
    // Opens the level a share code holds (typed, pasted or a link), on its own and over
    // whatever screen is open; a level server's short code is asked of the server first and
    // opens when the answer comes. A code that cannot be opened tells the player why and
    // changes nothing. Answers whether the code was taken (opened, or asked for).
    bool playShareCode(std::string_view text);
    // Shares the open level with the edits that passed it: proven first, then its code shown
    // in the share dialog. With a cloud address the level server keeps it too, and its short
    // code joins the dialog when the answer comes (the dialog says so when none comes). A level
    // not passed yet, or one the proof refuses, is told why. Answers whether a code was made.
    bool shareLevel();
    // The share dialog with a proven level's code, and its short code from the level server
    // where a cloud address is set.
    void showShareCode(const std::string& code);
    // Proves a level and writes its code; the program supplies it (the proof plays the level
    // on a board of its own). Without one, levels cannot be shared.
    std::function<ShareCodeMade(const SharedLevel&)> makeShareCode;
    // Every message shown to the player since the session began, in order.
    const std::vector<std::string>& messagesShown() const { return messages_; }

    MainConfig config;
    engine::Scene scene;
    engine::OrthoCamera mainCamera;
    // Every dialog on screen, in the order they opened; the front end draws them bottom first.
    DialogStack dialogs;

    NotificationScreen notificationScreen{scene};
    NotificationController notifications{notificationScreen};
    // The player's save record; everything that reads or changes it is handed this store.
    SaveStore saves{
        SaveLoadManager::saveFolder(),
        config.readWriteFromRawdataFile ? SaveFileMode::RawData : SaveFileMode::Base64Only,
        &notifications};
    LoadingAnimation loading{scene};

    BoardEditor controller{scene};
    ToolBoxController toolbox{scene, config.enableLevelEditorMode};
    ResistanceMenu resistanceMenu{scene};
    LedMenu ledMenu{scene.tweens()};
    RotateMenu rotateMenu{scene.tweens()};

    touchController router;
    CameraController camera{scene, router, mainCamera};
    // The board's keys in the game's words: the front end sends these instead of pressing the
    // toolbox's buttons itself.
    BoardIntents boardIntents{{toolbox, resistanceMenu, ledMenu, rotateMenu, router}};

    EffectController effects{scene};
    ElectronParent electrons{scene};
    BodyElectronHiders bodyHiders{scene, controller.board(), controller.elementsParent(),
                                  electrons};
    ElementBehaviours behaviours{controller.board(), controller.elementsParent(), {scene, effects}};
    NgspiceSolver ngspice;
    Solver& solver;
    ValueText valueText;
    LevelSimulationFlags levelFlags;
    SimulationHandler simulation{{scene, controller.board(), controller.elementsParent(),
                                  behaviours, electrons, solver, valueText, &notifications,
                                  &levelFlags}};

    CommandHandler commands{scene};
    CircuitSaveLoadManager circuits{saves, notifications,
                                    [this] { return commands.serializeCircuit(); }};

    // Adverts: the game's own tip cards behind the advert service interface.
    HouseAdSdk houseAds{scene};
    HouseAdPlatform adPlatform{houseAds};
    AdLoadingScreen adLoadingScreen;
    AdHandler adHandler{{scene, houseAds, adPlatform, adLoadingScreen, notifications,
                         toolbox.retryCounter, [this]() -> const SaveDAO& { return saves.load(); },
                         [this] { return std::uniform_real_distribution<float>(0, 1)(adDraws_); }}};

    MainMenu mainMenu{scene.tweens()};
    InputDialog saveScreen{scene, dialogs, DialogId::CircuitName};
    LoadScreen loadScreen{scene, dialogs};
    HelpScreen helpScreen{scene, dialogs};
    LevelLoadScreen levelList{scene.tweens()};
    ConfirmDialog confirmDialog{scene.tweens()};
    // Its file is read by the front end, so tools that borrow the session never touch it.
    SettingsScreen settingsScreen{scene, dialogs, {confirmDialog, saves, notifications}};
    // "Play a code" of the challenges list: the code's input and its Play button.
    InputDialog codeScreen{scene, dialogs, DialogId::Code, kMaxShareCodeChars};
    // The code of a level just shared, in its input to copy.
    InputDialog shareScreen{scene, dialogs, DialogId::Share, kMaxShareCodeChars};
    MenuManager menus{{mainMenu, saveScreen, loadScreen, levelList, helpScreen, confirmDialog,
                       notifications, toolbox, commands, controller, circuits, saves}};
    SavedLevelStore savedLevels{saves};
    LevelStatusScreen levelStatusScreen{scene, dialogs, toolbox.retryCounter};
    InstructionScreen instructionScreen{scene, dialogs};
    ElementLevelConfigScreen levelConfigScreen{scene, dialogs, controller.model(), notifications};
    LevelInfoScreen levelInfoScreen{scene, dialogs, notifications};
    LevelMakerHandler levels;
    // The launch sync of levels and advert configuration with the cloud.
    CloudSyncHandler cloudSync;
    // Levels kept on the level server under short codes, where a cloud address is set.
    ShortCodeClient shortCodes;
    // The share dialog's line under the code: the short code, or what became of asking for one;
    // empty without a level server.
    std::string shareNote;
    // My Levels: the list, a new level's name, and the levels made, tested and shared.
    MyLevelsScreen myLevelsScreen{scene, dialogs};
    InputDialog myLevelNameScreen{scene, dialogs, DialogId::LevelName};
    MyLevels myLevels{{saves, notifications, confirmDialog, mainMenu, menus, myLevelsScreen,
                       myLevelNameScreen, levelInfoScreen, levelConfigScreen, levelStatusScreen,
                       levels, controller, commands, toolbox, simulation, makeShareCode}};

  private:
    bool openCode(const std::string& code);

    std::mt19937 adDraws_{config.adSeed};
    static LevelCollaborators levelCollaborators(GameSession& game, LevelStore& store);

    std::vector<std::string> messages_;
    std::vector<engine::Subscription> subscriptions_;
    // A level's setup was running last frame: when it ends the circuit is framed.
    bool levelSetUp_ = false;
};

}  // namespace game
