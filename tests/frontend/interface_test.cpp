/*
 * Drives the whole app through an AppDriver with simulated clicks, keys and mouse events, then
 * checks the outcome in the session's game objects, in the list of on-screen areas or in the
 * pixels of a drawn frame. A test names a control, the driver finds its area and presses it, and
 * d.seconds() or d.frames() lets the app run before the state is read. That wait matters because
 * menus and bars take time to open, close or slide. Each test builds its own driver, so tools,
 * menus and attempt counts start afresh.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "app_driver.h"
#include "board_building.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::pixelAt;
using Json = nlohmann::json;

// What a script reads back: the board's own labels, the level open now, and a verdict only once
// there is one.
TEST(Interface, TheDumpHoldsTheBoardsLabelsAndTheLevelOpenNow) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    testing::placeComponent(d, "LED", 0, 0);
    d.draw();
    Json dump = Json::parse(d.app().describeInterface());
    const auto shows = [&](const std::string& text) {
        return std::any_of(dump["texts"].begin(), dump["texts"].end(),
                           [&](const Json& t) { return t["text"] == text; });
    };
    EXPECT_TRUE(shows("red 2.2 V")) << dump["texts"].dump();

    game::GameSession& s = d.session();
    ASSERT_TRUE(s.levels.loadLevel(1));
    // Loading a level replays its commands over several frames. Each replay runs to its end before
    // the test goes on, so level 2 is not requested in the middle of level 1 and the dump
    // describes a finished board.
    s.scene.advanceUntil([&] { return !s.replaying(); }, 100000);
    s.levels.loadNextLevel();
    s.scene.advanceUntil([&] { return !s.replaying(); }, 100000);
    d.draw();
    dump = Json::parse(d.app().describeInterface());
    EXPECT_EQ(dump["board"]["levelNo"], 2);
    EXPECT_EQ(dump["level"]["number"], 2);
    EXPECT_TRUE(dump["level"]["passed"].is_null()) << "no simulation yet";
}

// A script pressing a control the screen shows but will not take is told just that.
TEST(Interface, APressOnAShownButDisabledControlSaysSo) {
    // Starts on the home screen rather than the board, because the script's first step presses a
    // home control.
    AppDriver d{{1280, 720}, InputMode::Mouse, testing::StartOn::Home};
    ASSERT_TRUE(d.ok());
    using Kind = ScriptStep::Kind;
    const RunResult result = d.app().runScripted(
        {{ScriptStep(Kind::Press, "home.challenges"), ScriptStep(Kind::Press, "levels.2")}, 0, {}});
    // A disabled control gives the same exit code as one that never appeared, so only the error
    // text tells the two cases apart.
    EXPECT_EQ(result.exitCode, RunResult::kControlNeverAppeared);
    EXPECT_NE(result.error.find("--press levels.2: the control is shown but disabled"),
              std::string::npos)
        << result.error;
}

// Checks both ways to a tool: a click on its area, and a number key, where 2 picks move and 6
// picks rotate. The last click shows that an unknown name makes click() return false, the result
// the other tests guard against with ASSERT_TRUE.
TEST(Interface, ToolTogglesByClickAndByNumberKey) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ToolBoxController& toolbox = d.session().toolbox;
    EXPECT_TRUE(toolbox.isLineDraw()) << "the board opens with the wire tool";
    ASSERT_TRUE(d.click("tool.delete"));
    EXPECT_TRUE(toolbox.isDelete());
    d.key(SDLK_2);
    EXPECT_TRUE(toolbox.isMove());
    d.key(SDLK_6);
    EXPECT_TRUE(toolbox.isRotate());
    EXPECT_FALSE(d.click("no.such.area"));
}

// Covers both ways out of the picker. Picking a part closes it and stores the type, while a tap on
// the background just closes it.
TEST(Interface, PickerOpensWithTheAddToolAndClosesOnAPickOrATapBeside) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ToolBoxController& toolbox = d.session().toolbox;
    ASSERT_TRUE(d.click("tool.addElement"));
    d.seconds(0.3);
    ASSERT_TRUE(toolbox.elementBox.isVisible);
    ASSERT_TRUE(d.click("component.LED"));
    d.seconds(0.3);
    EXPECT_EQ(toolbox.getSelectedElementType(), game::ElementType::LED);
    EXPECT_FALSE(toolbox.elementBox.canvasGroup.active);
    EXPECT_TRUE(toolbox.isAddElement()) << "the add tool stays on";

    // The add tool is still selected after the pick, so key 1 moves to another tool first and key
    // 3 then selects the add tool anew, which opens the picker again.
    d.key(SDLK_1);
    d.key(SDLK_3);
    d.seconds(0.3);
    ASSERT_TRUE(toolbox.elementBox.canvasGroup.active);
    ASSERT_TRUE(d.click("picker.background"));
    d.seconds(0.3);
    EXPECT_FALSE(toolbox.elementBox.canvasGroup.active);
}

// Counts the toolbox's own actions, so a shortcut passes only if it raises what the button raises.
// Ctrl+Y and Ctrl+Shift+Z both redo, hence two redos against one undo, and the save uses the right
// Ctrl key to show that either side works.
TEST(Interface, DesktopShortcutsPressTheToolboxButtons) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ToolBoxController& toolbox = d.session().toolbox;
    int undos = 0, redos = 0, saves = 0;
    const engine::Subscription undoCount = toolbox.undoAction.subscribe([&] { ++undos; });
    const engine::Subscription redoCount = toolbox.redoAction.subscribe([&] { ++redos; });
    const engine::Subscription saveCount = toolbox.saveAction.subscribe([&] { ++saves; });
    d.key(SDLK_z, KMOD_LCTRL);
    d.key(SDLK_y, KMOD_LCTRL);
    d.key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    d.key(SDLK_s, KMOD_RCTRL);
    d.key(SDLK_z);  // without Ctrl, nothing
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 2);
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(d.click("undo"));
    EXPECT_EQ(undos, 2);
}

TEST(Interface, SimulateToggleSlidesTheToolsAwayAndBack) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ToolBoxController& toolbox = d.session().toolbox;
    std::vector<bool> switched;
    const engine::Subscription switching =
        toolbox.toggleSimulationAction.subscribe([&](bool on) { switched.push_back(on); });
    // Switching a simulation on costs one attempt, so the count is read before the click and must
    // be one lower afterwards.
    const int before = toolbox.retryCounter.currentNumber;
    ASSERT_TRUE(d.click("simulate"));
    d.seconds(0.8);
    EXPECT_EQ(switched, std::vector<bool>{true});
    EXPECT_EQ(toolbox.retryCounter.currentNumber, before - 1);
    EXPECT_EQ(d.app().uiAreas().find("tool.move"), nullptr) << "the tool bar slid out of view";
    // The second click switches off and must raise exactly one more event, giving {true, false}.
    // The tool areas are then listed again.
    ASSERT_TRUE(d.click("simulate"));
    d.seconds(0.8);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_NE(d.app().uiAreas().find("tool.move"), nullptr);
}

TEST(Interface, EscapeClosesTheOpenMenuAndMenusCoverTheBoard) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    d.session().rotateMenu.show();
    d.seconds(0.3);
    // The point (5, 700) lies in the bottom-left corner, away from the menu itself. Finding the
    // cover there shows that the area under the pointer belongs to the menu and not to the board.
    const UiArea* cover = d.app().uiAreas().at({5, 700});
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->name, "rotate.cover");
    d.key(SDLK_ESCAPE);
    d.seconds(0.3);
    EXPECT_FALSE(d.session().rotateMenu.canvasGroup.active);
}

TEST(Interface, ResistanceMenuPicksAFactorAndAValue) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ResistanceMenu& menu = d.session().resistanceMenu;
    std::vector<float> confirmed;
    const engine::Subscription confirming =
        menu.onConfirmAction.subscribe([&](float ohms) { confirmed.push_back(ohms); });
    // Opens at 220 ohms, so the 4700 confirmed later can come only from the picks: 4.7 times the
    // x1k factor.
    menu.show({}, 220);
    d.seconds(0.3);
    ASSERT_TRUE(d.click("resistance.factor.x1k"));
    d.seconds(0.3);
    ASSERT_TRUE(d.click("resistance.value.16"));  // 4.7
    EXPECT_EQ(menu.resistorValueText, "4.7k\xCE\xA9");
    ASSERT_TRUE(d.click("resistance.confirm"));
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_FLOAT_EQ(confirmed[0], 4700);

    // The bands are drawn: yellow, violet, red on the menu's resistor.
    menu.show({}, 4700);
    d.seconds(0.3);
    SurfacePtr frame = d.draw();
    // Counts strongly yellow pixels, with high red and green and little blue, in a 300 by 120
    // region around the resistor. Yellow stands for 4, the first digit of 4700. The threshold of
    // 50 needs a patch of colour rather than a few stray pixels.
    int yellow = 0;
    for (int y = 200; y < 320; ++y)
        for (int x = 300; x < 600; ++x) {
            const auto p = pixelAt(frame.get(), x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    EXPECT_GT(yellow, 50);
}

TEST(Interface, TooltipAppearsAfterTheMouseRests) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    const UiArea* save = d.app().uiAreas().find("save");
    ASSERT_NE(save, nullptr);
    const SDL_FRect r = save->rect;
    // Taken before the pointer reaches the button, so that the later difference shows what
    // hovering adds.
    SurfacePtr before = d.draw();
    d.mouse(SDL_MOUSEMOTION, r.x + r.w / 2, r.y + r.h / 2);
    d.draw();
    d.seconds(0.6);
    SurfacePtr after = d.draw();
    int changed = 0;
    // Compares a strip that starts 2 pixels below the button and ends 40 below it. This leaves the
    // button itself out, so a mere hover highlight on it does not count as a tooltip.
    for (int y = static_cast<int>(r.y + r.h + 2); y < static_cast<int>(r.y + r.h + 40); ++y)
        for (int x = static_cast<int>(r.x - 100); x < 1280; ++x) {
            const auto a = pixelAt(before.get(), x, y), b = pixelAt(after.get(), x, y);
            changed += a.r != b.r || a.g != b.g;
        }
    EXPECT_GT(changed, 100);
}

TEST(Interface, WheelZoomsAndAltDragPansWithoutEditing) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    d.mouse(SDL_MOUSEMOTION, 640, 400);
    const float zoom = d.session().camera.currentZoomAmount;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    SDL_PushEvent(&wheel);
    d.frames();
    EXPECT_GT(d.session().camera.currentZoomAmount, zoom) << "the wheel pulled back zooms out";

    const engine::Vec3 before = d.session().mainCamera.position;
    // Only the key event is sent, with no modifier flags on the mouse events, so the app has to
    // remember that Alt is down. SDL copies an event when it is pushed, which lets the same
    // variable serve for the release below.
    SDL_Event alt{};
    alt.type = SDL_KEYDOWN;
    alt.key.keysym.sym = SDLK_LALT;
    SDL_PushEvent(&alt);
    d.mouse(SDL_MOUSEBUTTONDOWN, 600, 400);
    d.frames();
    // Eight moves lead from 580 to 300 with frames run after each, so the app sees a gradual drag.
    // Dragging left moves the camera right, hence the larger x.
    for (int x = 580; x >= 300; x -= 40) {
        d.mouse(SDL_MOUSEMOTION, static_cast<float>(x), 400);
        d.frames();
    }
    d.mouse(SDL_MOUSEBUTTONUP, 300, 400);
    alt.type = SDL_KEYUP;
    SDL_PushEvent(&alt);
    d.frames(5);
    EXPECT_GT(d.session().mainCamera.position.x, before.x + 1);
    // The board opens with the wire tool, so without Alt this drag could have drawn a wire. A
    // count of zero shows that it only panned.
    EXPECT_EQ(d.session().controller.board().liveWireCount(), 0u);
}

TEST(Interface, ResizedWindowLaysTheInterfaceOutAgainAndScalesIt) {
    AppDriver d({1280, 720});
    ASSERT_TRUE(d.ok());
    // The rectangle is copied, not pointed to, because the areas are laid out again after the
    // resize and the old values are still needed.
    const SDL_FRect small = d.app().uiAreas().find("simulate")->rect;
    SDL_SetWindowSize(d.window(), 1920, 1080);
    d.frames(2);
    ASSERT_EQ(d.app().transform().pixelWidth(), 1920);
    const SDL_FRect large = d.app().uiAreas().find("simulate")->rect;
    // Both sides grow by 1.5 (1920 / 1280 and 1080 / 720), so the gap to the right edge must grow
    // by 1.5 as well.
    EXPECT_FLOAT_EQ(1920 - (large.x + large.w), 1.5f * (1280 - (small.x + small.w)))
        << "still in the corner";
    EXPECT_FLOAT_EQ(large.w, small.w * 1.5f) << "the interface grows with the window";
    EXPECT_FLOAT_EQ(d.session().mainCamera.screenWidth, 1920);
}

// Checks two guards on the keys. With a menu open, undo, Space and a tool key must change nothing
// behind it; during a simulation, a tool key must not end the run.
TEST(Interface, ShortcutsNeitherActBehindAnOpenMenuNorStopARunningSimulation) {
    AppDriver d;
    ASSERT_TRUE(d.ok());
    game::ToolBoxController& toolbox = d.session().toolbox;
    int undos = 0;
    const engine::Subscription undoCount = toolbox.undoAction.subscribe([&] { ++undos; });
    d.session().rotateMenu.show();
    d.seconds(0.3);
    d.key(SDLK_z, KMOD_LCTRL);
    d.key(SDLK_SPACE);
    d.key(SDLK_2);
    EXPECT_EQ(undos, 0);
    EXPECT_FALSE(toolbox.simulateToggleObject.isOn());
    EXPECT_TRUE(toolbox.isLineDraw());
    d.key(SDLK_ESCAPE);
    d.seconds(0.3);
    EXPECT_FALSE(d.session().rotateMenu.canvasGroup.active);

    ASSERT_TRUE(d.click("simulate"));
    d.seconds(0.8);
    // Read after the start has taken its attempt, so an unchanged count shows that the key neither
    // restarted the run nor cost another.
    const int attempts = toolbox.retryCounter.currentNumber;
    d.key(SDLK_2);
    d.seconds(0.5);
    EXPECT_TRUE(toolbox.simulateToggleObject.isOn()) << "a tool key leaves the run alone";
    EXPECT_EQ(toolbox.retryCounter.currentNumber, attempts);
}

// Lays the narrow window out four times: mouse and touch controls, each with and without a level
// being made. An active tool must have an area that ends at or before the left edge of undo, and
// an inactive one must have no area.
TEST(Interface, AnUprightWindowKeepsEveryToolOnScreenBesideTheButtons) {
    for (const InputMode mode : {InputMode::Mouse, InputMode::Touch}) {
        AppDriver d({540, 960}, mode);
        ASSERT_TRUE(d.ok());
        // The sandbox's tools, then with the criteria tool as a level of My Levels is made.
        for (const bool making : {false, true}) {
            if (making) {
                ASSERT_TRUE(d.session().myLevels.create("Lamp"));
                d.frames();
            }
            const UiArea* undo = d.app().uiAreas().find("undo");
            ASSERT_NE(undo, nullptr);
            for (const game::Toggle& toggle : d.session().toolbox.toolToggles) {
                const UiArea* tool = d.app().uiAreas().find("tool." + toggle.tag);
                if (!toggle.isActive()) {
                    EXPECT_EQ(tool, nullptr) << toggle.tag;
                    continue;
                }
                ASSERT_NE(tool, nullptr) << toggle.tag;
                EXPECT_LE(tool->rect.x + tool->rect.w, undo->rect.x)
                    << toggle.tag << " clear of undo";
            }
        }
    }
}

}  // namespace
}  // namespace frontend
