// A new player's first session through the real window loop: every step is a click (or typing)
// on what the screen shows, and the interface dump is what the test reads back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app_driver.h"
#include "board_building.h"
#include "game/save/save_folder_lock.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::buildLedLoop;
using testing::drawWire;
using testing::StartOn;
using Json = nlohmann::json;

// Each test plays through clicks and keys on an AppDriver that starts on the home screen, and
// reads the result from the interface dump or straight from the session.
class ShellJourney : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }

    // Parsed afresh on each call, so a result is a snapshot: a step taken afterwards does not show
    // in a Json kept from before it.
    Json ui() { return Json::parse(d.app().describeInterface()); }
    std::string screen() { return ui()["screen"]; }
    bool visible(const std::string& control) {
        const Json controls = ui()["controls"];
        return std::any_of(controls.begin(), controls.end(),
                           [&](const Json& c) { return c["name"] == control; });
    }
    // Matches the whole text, not a part of it, and sees what the last drawn frame held, which is
    // why press() ends with a draw.
    bool shows(const std::string& text) {
        const Json texts = ui()["texts"];
        return std::any_of(texts.begin(), texts.end(),
                           [&](const Json& t) { return t["text"] == text; });
    }
    // A click, then the time the screens take to slide and fade.
    void press(const std::string& control) {
        // A failed ASSERT leaves only this helper and the calling test runs on, so callers check
        // screen() themselves before steps that depend on it.
        ASSERT_TRUE(d.click(control)) << control << " is not on screen " << screen();
        d.seconds(0.8);
        d.draw();  // the texts of the dump are those of the frame drawn last
    }
    void createCircuit(const std::string& name) {
        press("home.newCircuit");
        ASSERT_EQ(screen(), "dialog");
        d.type(name);  // the proposed name is selected, so typing replaces it
        press("dialog.confirm");
        ASSERT_EQ(screen(), "board");
    }
    void wire(int x0, int y0, int x1, int y1) { drawWire(d, x0, y0, x1, y1); }

    AppDriver d{{1280, 720}, InputMode::Mouse, StartOn::Home};
};

TEST_F(ShellJourney, CreateBuildGoHomeReopenDeleteHelpQuitAndFindItAgain) {
    d.draw();
    ASSERT_EQ(screen(), "home");
    EXPECT_FALSE(visible("simulate")) << "the board's controls stay hidden under home";

    createCircuit("scratch");
    press("toolbox.home");
    EXPECT_EQ(screen(), "home") << "an unchanged new circuit goes home without a question";

    createCircuit("lamp");
    buildLedLoop(d);
    press("save");
    press("simulate");
    d.seconds(1.5);
    EXPECT_FALSE(d.session().electrons.activeElectrons().empty());
    press("simulate");
    wire(5, 0, 5, 4);  // not saved

    press("toolbox.home");
    ASSERT_EQ(screen(), "confirm");
    EXPECT_TRUE(shows("Unsaved changes"));
    press("confirm.yes");
    ASSERT_EQ(screen(), "home");

    press("home.loadCircuit");
    ASSERT_EQ(screen(), "circuits");
    press("circuits.open.lamp");
    d.seconds(2);
    Json board = ui()["board"];
    EXPECT_EQ(board["circuitName"], "lamp");
    EXPECT_EQ(board["elements"].size(), 3u);
    EXPECT_EQ(board["wires"].size(), 6u) << "the unsaved wire was let go";
    EXPECT_FALSE(ui()["unsavedChanges"]);
    press("toolbox.home");
    ASSERT_EQ(screen(), "home");

    press("home.loadCircuit");
    press("circuits.delete.scratch");
    ASSERT_EQ(screen(), "confirm");
    EXPECT_TRUE(shows("Delete circuit"));
    press("confirm.yes");
    EXPECT_EQ(screen(), "circuits");
    EXPECT_FALSE(visible("circuits.open.scratch"));
    EXPECT_TRUE(visible("circuits.open.lamp"));
    press("circuits.close");
    EXPECT_EQ(screen(), "home");

    press("home.help");
    EXPECT_EQ(screen(), "help");
    press("help.simulation");
    press("help.close");
    EXPECT_EQ(screen(), "home");

    const Json notes = ui()["notifications"];
    EXPECT_NE(std::find(notes.begin(), notes.end(), "\u201clamp\u201d saved"), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(), "\u201cscratch\u201d deleted"), notes.end());

    press("home.quit");
    EXPECT_TRUE(d.app().quitting());

    d.restart();
    press("home.loadCircuit");
    EXPECT_TRUE(visible("circuits.open.lamp"));
    EXPECT_FALSE(visible("circuits.open.scratch"));
}

// Ctrl+Q and the window's close button ask what the home button asks while the board holds
// unsaved work; the game ends only once the player agrees.
TEST_F(ShellJourney, EveryWayOutAsksWhileTheBoardHoldsUnsavedWork) {
    createCircuit("lamp");
    wire(0, 0, 0, 4);
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"Ctrl+Q", [&] { d.key(SDLK_q, KMOD_CTRL); }},
        {"the window's close button",
         [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             e.window.windowID = SDL_GetWindowID(d.window());
             SDL_PushEvent(&e);
             d.frames();
         }},
    };
    for (const auto& [route, leave] : routes) {
        SCOPED_TRACE(route);
        leave();
        d.seconds(0.8);
        d.draw();
        EXPECT_FALSE(d.app().quitting());
        ASSERT_EQ(screen(), "confirm");
        press("confirm.no");
        EXPECT_EQ(screen(), "board");
        EXPECT_FALSE(d.app().quitting());
    }
    d.key(SDLK_q, KMOD_CTRL);
    d.seconds(0.8);
    press("confirm.yes");
    EXPECT_TRUE(d.app().quitting());
}

// Escape while a new part follows the pointer drops the part; the board stays, and the release
// that follows places nothing. The next Escape is the way home.
TEST_F(ShellJourney, EscapeDropsThePartThePointerHoldsBeforeLeavingTheBoard) {
    createCircuit("lamp");
    press("tool.addElement");
    press("component.RESISTOR");
    const PixelPoint a = d.app().worldToWindow(d.block(4, 4));
    const PixelPoint b = d.app().worldToWindow(d.block(8, 6));
    d.mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y);
    d.frames();
    d.mouse(SDL_MOUSEMOTION, b.x, b.y);
    d.frames(3);
    d.key(SDLK_ESCAPE);
    d.mouse(SDL_MOUSEBUTTONUP, b.x, b.y);
    d.seconds(0.8);
    d.draw();
    EXPECT_EQ(screen(), "board");
    EXPECT_TRUE(ui()["board"]["elements"].empty());
    EXPECT_FALSE(ui()["unsavedChanges"]);
    // The part that follows the pointer unpressed goes with the add tool.
    ASSERT_TRUE(d.session().toolbox.isAddElement());
    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    d.draw();
    EXPECT_EQ(screen(), "board");
    EXPECT_FALSE(d.session().toolbox.isAddElement());
    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    d.draw();
    EXPECT_EQ(screen(), "home") << "nothing unsaved: home without a question";
}

// Leaving the board stops a running simulation: the board shown again, after a cancelled
// question or from home, is at rest with its toggle off, and one press starts it again.
TEST_F(ShellJourney, GoingHomeWhileSimulatingStopsTheRunAndTheToggleReadsOff) {
    createCircuit("lamp");
    buildLedLoop(d);
    game::GameSession& s = d.session();
    auto atRest = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(s.toolbox.simulateToggleObject.isOn());
        EXPECT_FALSE(s.simulation.isRunning());
        EXPECT_TRUE(s.electrons.activeElectrons().empty());
        EXPECT_EQ(s.toolbox.editTogglesParent.hidden, 0) << "the tool bar is back in view";
    };
    press("simulate");
    d.seconds(1.5);
    ASSERT_TRUE(s.simulation.isRunning());

    press("toolbox.home");
    ASSERT_EQ(screen(), "confirm");
    press("confirm.no");
    ASSERT_EQ(screen(), "board");
    atRest("the question cancelled");
    press("simulate");
    d.seconds(1.5);
    EXPECT_TRUE(s.simulation.isRunning()) << "one press starts it again";

    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    press("confirm.yes");
    ASSERT_EQ(screen(), "home");
    createCircuit("next");
    atRest("a new circuit");
}

// A damaged save is found before the player does anything, and its notice is not pushed off
// the screen by the next message.
TEST_F(ShellJourney, AnUnreadableSaveIsAnnouncedOnTheHomeScreenAndStaysReadable) {
    std::filesystem::create_directories(d.dataDir() / "SaveData");
    std::ofstream(d.dataDir() / "SaveData" / "data.txt") << "not a save";
    d.restart();
    d.draw();
    const game::NotificationScreen& panel = d.session().notificationScreen;
    ASSERT_TRUE(panel.active());
    const std::string notice = panel.text();
    EXPECT_TRUE(notice.starts_with("Your save could not be read.")) << notice;
    EXPECT_TRUE(shows(notice));

    createCircuit("lamp");
    press("save");
    EXPECT_EQ(panel.text(), notice);
    d.seconds(8.0);
    EXPECT_EQ(panel.text(), "\u201clamp\u201d saved");
}

// A second game on the same save says so on its home screen, where the notice hides neither the
// title nor a button.
TEST_F(ShellJourney, TheSecondWindowsNoticeLeavesTheTitleAndButtonsInSight) {
    // Empty until the restart's callback fills it, then held to the end of the test, so the folder
    // stays locked by someone else while the game runs.
    std::optional<game::SaveFolderLock> firstWindow;
    d.restart(StartOn::Home, [&] { firstWindow.emplace(d.dataDir() / "SaveData"); });
    d.seconds(0.8);
    d.draw();
    const std::string notice =
        "Another Voltwork window is using this save; changes here will not be kept.";
    // One dump serves all the rectangles below, so they belong to the same moment.
    const Json document = ui();
    auto rectOf = [](const Json& item) {
        return SDL_FRect{item["rect"][0], item["rect"][1], item["rect"][2], item["rect"][3]};
    };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at y = 100 and one starting there are fine.
    auto overlap = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::vector<SDL_FRect> noticeLines, home;
    for (const Json& text : document["texts"]) {
        if (text["text"] == notice)
            noticeLines.push_back(rectOf(text));
        else if (text["text"] == "Voltwork")
            home.push_back(rectOf(text));
    }
    for (const Json& control : document["controls"]) home.push_back(rectOf(control));
    // These two checks keep the loops below from passing just because a list was empty or a button
    // was missing.
    ASSERT_FALSE(noticeLines.empty()) << "the notice shows";
    ASSERT_GT(home.size(), 5u) << "the title and the five buttons";
    for (const SDL_FRect& line : noticeLines)
        for (const SDL_FRect& item : home) EXPECT_FALSE(overlap(line, item));
}

TEST_F(ShellJourney, KeyboardRunsTheDialogsAndEscapeGoesBack) {
    press("home.newCircuit");
    // Clears the proposed name, so that Return is pressed on an empty field.
    d.key(SDLK_a, KMOD_CTRL);
    d.key(SDLK_BACKSPACE);
    d.key(SDLK_RETURN);
    d.seconds(0.5);
    EXPECT_EQ(screen(), "dialog") << "an empty name is refused";
    d.type("né");
    // Left goes back over "é", which is two bytes in UTF-8. Stepping by one byte would put the "x"
    // inside the letter and break the text.
    d.key(SDLK_LEFT);
    d.type("x");
    EXPECT_EQ(d.session().saveScreen.circuitNameInput.text, "nxé")
        << "the caret steps whole characters";
    SDL_SetClipboardText("pasted");
    d.key(SDLK_END);
    d.key(SDLK_v, KMOD_CTRL);
    EXPECT_EQ(d.session().saveScreen.circuitNameInput.text, "nxépasted");
    // The field holds 10 bytes here, so the paste must be cut to fit: if it were refused whole,
    // the text would stay far below the limit. The "y" then finds no room. The limit counts bytes,
    // not letters.
    SDL_SetClipboardText(std::string(200, 'z').c_str());
    d.key(SDLK_v, KMOD_CTRL);
    d.type("y");
    EXPECT_EQ(d.session().saveScreen.circuitNameInput.text.size(), game::kMaxCircuitNameBytes)
        << "the input stops taking characters at the longest name";
    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    EXPECT_EQ(screen(), "home");
    // Escape dropped the dialog, so no circuit of that name was made.
    EXPECT_TRUE(d.session().circuits.loadSavedCircuitNames().empty());

    press("home.newCircuit");
    // Return straight away accepts the proposed name as it stands.
    d.key(SDLK_RETURN);
    d.seconds(0.8);
    ASSERT_EQ(screen(), "board");
    // The circuit is new and unchanged, so no question comes between the board and home.
    d.key(SDLK_ESCAPE);
    d.seconds(0.8);
    EXPECT_EQ(screen(), "home") << "Escape on the board is the home button";

    d.key(SDLK_q, KMOD_CTRL);
    EXPECT_TRUE(d.app().quitting());
}

}  // namespace
}  // namespace frontend
