// A phone held upright (720 x 1280 points, touch) or sideways: every screen fits the window, and
// every control is big enough for a fingertip, clear of its neighbours and the topmost thing at
// its centre.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app_driver.h"

namespace frontend {

// Failures name the window as players do.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << 'x' << size.height;
}

namespace {

using testing::AppDriver;
using testing::StartOn;
using Json = nlohmann::json;

// The smallest control a fingertip hits reliably, in points (SDL window coordinates).
constexpr float kFingertip = 44;

// A rectangle in window pixels, with the name or text that a failure prints.
struct Box {
    float x, y, w, h;
    std::string name;
};

// The description gives a rect as an array in the order x, y, width, height.
Box boxOf(const Json& item, const std::string& name) {
    const Json& r = item["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(), name};
}

// True when the boxes share more than half a pixel on both axes. If a spans 0 to 100, a neighbour
// that starts at 99.5 passes (100 > 100 is false), while one that starts at 99 overlaps.
bool overlap(const Box& a, const Box& b) {
    const float slack = 0.5f;  // shared edges are fine
    return a.x + a.w > b.x + slack && b.x + b.w > a.x + slack && a.y + a.h > b.y + slack &&
           b.y + b.h > a.y + slack;
}

game::MainConfig phoneConfig() {
    game::MainConfig config;
    config.enableMobileReleaseBuild = true;
    return config;
}

// The level editor's screens, on a touch screen.
game::MainConfig editorConfig() {
    game::MainConfig config;
    config.enableDevMode = true;
    config.forceMobileMode = true;
    return config;
}

// Runs the app from its home screen at the window size given as the test parameter. gtest sets the
// parameter before it builds the fixture, so the constructor can already use GetParam(). The
// config is an argument so that a derived fixture can run the same helpers with other switches.
class Phone : public ::testing::TestWithParam<WindowSize> {
  protected:
    explicit Phone(const game::MainConfig& config = phoneConfig())
        : d(GetParam(), config, StartOn::Home) {}
    // Fatal assertions cannot be used in a constructor, so the driver is checked here; a failure
    // skips the test body.
    void SetUp() override { ASSERT_TRUE(d.ok()); }

    Json ui() {
        d.draw();  // notifications and labels are listed as drawn
        return Json::parse(d.app().describeInterface());
    }
    // Clicks a control by name, then runs the app for `settle` seconds so that the next screen has
    // opened before it is inspected. If the control is missing, the failure names the screen that
    // is showing; the ASSERT leaves this helper, not the test that called it.
    void press(const std::string& control, double settle = 0.8) {
        ASSERT_TRUE(d.click(control)) << control << " is not on screen " << ui()["screen"];
        d.seconds(settle);
    }
    // Taps a place on the board. The window position is worked out from the camera as it is now,
    // so a view that has moved since the last tap does no harm. Down and up share one finger id
    // and one spot, which makes a tap and not a drag.
    void tapBoard(engine::Vec3 at) {
        const PixelPoint p = d.app().worldToWindow(at);
        d.finger(SDL_FINGERDOWN, 7, p);
        d.finger(SDL_FINGERUP, 7, p);
        d.frames();
        d.seconds(0.8);
    }

    // What the player sees now: every control and label inside the window, every control a
    // fingertip wide and high, and no two controls on top of each other.
    void expectFits(const std::string& screen, const std::string& what) {
        SCOPED_TRACE(what);
        // One description serves all the checks below, so the screen name, controls and texts
        // belong to the same moment.
        const Json shown = ui();
        ASSERT_EQ(shown["screen"], screen);
        // Rectangles are in pixels but kFingertip is in points: at 2 pixels per point a control
        // must measure 88 pixels.
        const float pps = d.app().transform().pixelsPerPoint();
        const float w = static_cast<float>(d.app().transform().pixelWidth());
        const float h = static_cast<float>(d.app().transform().pixelHeight());
        // Half a pixel of slack on each side absorbs rounding in the layout.
        const auto inside = [&](const Box& b) {
            return b.x >= -0.5f && b.y >= -0.5f && b.x + b.w <= w + 0.5f && b.y + b.h <= h + 0.5f;
        };
        // A window-wide catcher (a tap beside a panel closes it) lies under the panel and over
        // whatever came before it: only the controls after the last one are the player's to press.
        std::vector<Box> targets;
        for (const Json& control : shown["controls"]) {
            const Box b = boxOf(control, control["name"]);
            EXPECT_TRUE(inside(b)) << b.name << " leaves the window";
            // With controls listed as A, B, a catcher, then C, the list is emptied at the catcher
            // and only C is left for the size and overlap checks. A and B have still been checked
            // against the window's edges.
            if (b.w >= w - 0.5f && b.h >= h - 0.5f) {
                targets.clear();
            } else {
                targets.push_back(b);
            }
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Box& b = targets[i];
            EXPECT_GE(b.w / pps, kFingertip) << b.name << " is too narrow for a finger";
            EXPECT_GE(b.h / pps, kFingertip) << b.name << " is too low for a finger";
            // Looking back at earlier targets compares each pair once.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(b, targets[j])) << b.name << " lies on " << targets[j].name;
            // Nothing that is no control (an advert strip, a panel) lies on it either.
            const UiArea* hit = d.app().uiAreas().at({b.x + b.w * 0.5f, b.y + b.h * 0.5f});
            // The area on top at the centre is matched by name, since the box comes from the JSON
            // text and the area from the app. No area at all gives null, which is tested first.
            EXPECT_TRUE(hit && hit->name == b.name)
                << b.name << " is under " << (hit ? hit->name : "nothing");
        }
        for (const Json& text : shown["texts"]) {
            const Box b = boxOf(text, text["text"]);
            EXPECT_TRUE(inside(b)) << '"' << b.name << "\" leaves the window";
        }
    }

    AppDriver d;
};

TEST_P(Phone, HomeHelpNameDialogSavedCircuitsAndQuestions) {
    expectFits("home", "home");
    press("home.help");
    expectFits("help", "help");
    press("help.simulation");
    expectFits("help", "help, second page");
    press("help.close");

    press("home.newCircuit");
    expectFits("dialog", "name dialog");
    press("dialog.input", 0.1);
    // Select all and delete leave the name empty, so the confirm below is turned down: the dialog
    // must stay open and show a notification.
    d.key(SDLK_a, KMOD_CTRL);
    d.key(SDLK_BACKSPACE);
    press("dialog.confirm");
    expectFits("dialog", "name dialog with its notification");
    // The field still has the keyboard after the refusal, so the new name is typed without
    // pressing it again.
    d.type("kitchen lamp with a switch");
    press("dialog.confirm");
    press("save");
    expectFits("board", "board with the saved notification");
    const std::string full =
        "Could not save: no space left on the device while writing the save file; free some "
        "room and save again";
    // The message is posted straight to the session; no save has to fail for the long text to be
    // laid out.
    d.session().notifications.displayWarningMessage(full, game::NotifyTime::SHORT);
    d.seconds(2.5);
    const Json texts = ui()["texts"];
    // Looks for a fragment, so a label need not hold the whole message to count.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Json& t) {
        return t["text"].get<std::string>().find("free some") != std::string::npos;
    })) << "the long notification shows";
    expectFits("board", "board with a long notification");
    press("toolbox.home");

    press("home.loadCircuit");
    expectFits("circuits", "saved circuits");
    // A delete control carries the saved circuit's name, so this is the name typed above, spaces
    // included.
    press("circuits.delete.kitchen lamp with a switch");
    expectFits("confirm", "delete question");
    press("confirm.no");
    press("circuits.close");
    expectFits("home", "home again");
}

TEST_P(Phone, ToolboxPickerAndComponentMenus) {
    press("home.newCircuit");
    press("dialog.confirm");
    expectFits("board", "empty board");
    press("tool.addElement");
    expectFits("board", "component picker");
    press("component.RESISTOR");
    expectFits("board", "add tool with its part named");
    // Finger 8 stays down during the check, because the zoom slider shows while the button is
    // held. tapBoard uses finger 7, so the two ids never mix.
    d.finger(SDL_FINGERDOWN, 8, d.areaCentre("moveScreen"));
    d.frames();
    expectFits("board", "move button held, zoom slider shown");
    d.finger(SDL_FINGERUP, 8, d.areaCentre("moveScreen"));
    d.frames();
    const engine::Vec3 centre = d.session().mainCamera.position;
    // Rounds to the middle of the block under the view's centre: 12.3 becomes 12 + 0.5 = 12.5.
    const engine::Vec3 resistor{std::floor(centre.x) + 0.5f, std::floor(centre.y) + 0.5f, 0};
    tapBoard(resistor);
    press("tool.addElement");
    press("component.LED");
    // Four blocks lower, so the LED has room beside the resistor.
    const engine::Vec3 led{resistor.x, resistor.y - 4, 0};
    tapBoard(led);
    // Stops here if a tap missed, which would otherwise show later as a menu that fails to open.
    ASSERT_EQ(d.session().controller.elementsParent().elements.size(), 2u);

    // The settings tool is chosen once and serves both taps; which menu opens depends on the part
    // that is tapped.
    press("tool.settings");
    tapBoard(resistor);
    expectFits("board", "resistance menu");
    press("resistance.cancel");
    tapBoard(led);
    expectFits("board", "LED colour menu");
    press("led.cancel");
    press("tool.rotate");
    tapBoard(resistor);
    expectFits("board", "rotate menu");
    press("rotate.cancel");

    // The board has parts that were never saved, so leaving it must bring up the question.
    press("toolbox.home");
    expectFits("confirm", "unsaved changes question");
}

TEST_P(Phone, LevelListInstructionsLevelBoardAndOutcomes) {
    press("home.challenges");
    expectFits("levels", "level list");
    press("levels.1");
    expectFits("instructions", "level instructions");
    press("instructions.close");
    expectFits("board", "level board");

    // The outcome screens are called up directly instead of playing levels through. Each is hidden
    // and given time to go before the next, so one check never sees two of them.
    game::LevelStatusScreen& status = d.session().levelStatusScreen;
    status.showNextLevelScreen();
    d.seconds(0.8);
    expectFits("status", "level passed");
    status.hide();
    d.seconds(0.8);
    status.showGameOver(true);
    d.seconds(0.8);
    expectFits("status", "out of attempts in a level");
    status.hide();
    d.seconds(0.8);
    status.showChallengesComplete();
    d.seconds(0.8);
    expectFits("status", "every level passed");
}

// The same helpers and window sizes, with the level editor turned on.
class PhoneEditor : public Phone {
  protected:
    PhoneEditor() : Phone(editorConfig()) {}
};

TEST_P(PhoneEditor, LevelDetailsAndCriterion) {
    press("home.newCircuit");
    press("dialog.confirm");
    expectFits("board", "board with the editor's buttons");
    press("toolbox.loadLevel");
    expectFits("levelInfo", "level details");
    press("levelInfo.cancel");

    press("tool.addElement");
    press("component.RESISTOR");
    const engine::Vec3 centre = d.session().mainCamera.position;
    const engine::Vec3 resistor{std::floor(centre.x) + 0.5f, std::floor(centre.y) + 0.5f, 0};
    tapBoard(resistor);
    press("tool.levelConfig");
    tapBoard(resistor);
    expectFits("criterion", "criterion");
}

// Names each run by its shape. gtest needs unique names within a suite, so a second upright or
// sideways size would need a name of its own.
std::string orientation(const ::testing::TestParamInfo<WindowSize>& info) {
    return info.param.width < info.param.height ? "Upright" : "Sideways";
}
INSTANTIATE_TEST_SUITE_P(HeldBothWays, Phone,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1280, 720}),
                         orientation);
// Instantiations are not inherited: without this one, the tests of PhoneEditor would not run.
INSTANTIATE_TEST_SUITE_P(HeldBothWays, PhoneEditor,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1280, 720}),
                         orientation);

}  // namespace
}  // namespace frontend
