// Every screen a player reaches and every campaign level, in each of the game's languages, on a
// desktop window and a phone held upright: every text fits its control, panel or card (see
// text_fit.h), and no text is left in English in another language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app_driver.h"
#include "board_building.h"
#include "engine/install_paths.h"
#include "engine/translation.h"
#include "frontend/screenshot.h"
#include "game/sharing/share_messages.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;

// Names, marks and codes that read the same in every language.
const std::string kShortCode = "K7QM2XPA";
const std::set<std::string> kSameInEveryLanguage = {
    "Voltwork", "English", "Espa\xC3\xB1ol", "lamp", "F11", "LED", kShortCode,
};

using Walk = std::tuple<const char*, WindowSize>;

std::string nameOf(const Walk& walk) {
    const WindowSize size = std::get<1>(walk);
    return std::string(std::get<0>(walk)) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

class Walkthrough : public ::testing::TestWithParam<Walk> {
  protected:
    void SetUp() override {
        engine::setLocaleDir(VOLTWORK_STAGED_LOCALE);
        ASSERT_TRUE(d.ok());
        d.session().settingsScreen.chooseLanguage(std::get<0>(GetParam()));
        ASSERT_EQ(engine::currentLanguage(), std::get<0>(GetParam()));
        engine::takeUntranslated();
    }
    void TearDown() override {
        d.session().settingsScreen.chooseLanguage("en");
        engine::takeUntranslated();
    }
    void press(const std::string& control) {
        ASSERT_TRUE(d.click(control)) << control << " is not on screen";
        d.seconds(0.8);
    }
    // Draws the screen as it is and notes what does not fit and what is not translated. With
    // VOLTWORK_WALK_SHOTS naming a folder, each screen is kept there as a picture to look at.
    void look(const std::string& where) {
        const SurfacePtr shot = d.draw();
        if (const char* folder = std::getenv("VOLTWORK_WALK_SHOTS"); folder && shot) {
            char number[16];
            std::snprintf(number, sizeof number, "%03d", ++looks_);
            const std::string suite =
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
            std::string file = suite.substr(suite.find('/') + 1) + "-" + nameOf(GetParam()) + "-" +
                               number + "-" + where + ".png";
            std::replace(file.begin(), file.end(), ' ', '_');
            static_cast<void>(savePng(shot.get(), std::filesystem::path(folder) / file));
        }
        for (const TextMisfit& m : d.app().uiAreas().misfits())
            problems_.push_back(where + ": '" + m.text + "' " + m.problem);
        for (const std::string& text : engine::takeUntranslated())
            if (!kSameInEveryLanguage.contains(text) && !text.starts_with("circuit_"))
                untranslated_.insert(text);
    }
    // A text that does not fit fails, and so does one left in English in another language.
    void expectAllFitAndTranslated() {
        for (const std::string& problem : problems_) ADD_FAILURE() << problem;
        if (std::string(std::get<0>(GetParam())) == "en") return;
        for (const std::string& text : untranslated_) ADD_FAILURE() << "not translated: " << text;
    }

    // A window held upright is a phone's: played by touch, with fingertip-sized controls.
    bool upright() const { return std::get<1>(GetParam()).height > std::get<1>(GetParam()).width; }
    AppDriver d{std::get<1>(GetParam()), upright() ? InputMode::Touch : InputMode::Mouse,
                StartOn::Home};
    std::vector<std::string> problems_;
    std::set<std::string> untranslated_;
    int looks_ = 0;
};

using EveryScreen = Walkthrough;
using EveryLevel = Walkthrough;

TEST_P(EveryScreen, FitsAndSpeaksTheChosenLanguage) {
    look("home");
    press("home.settings");
    look("settings");
    press("settings.resetProgress");
    look("reset question");
    press("confirm.no");
    press("settings.close");

    press("home.help");
    look("help, controls");
    press("help.simulation");
    look("help, simulation");
    // The browser's page has a tab of its own for this.
    d.session().helpScreen.page = game::HelpPage::About;
    look("help, about");
    press("help.close");

    press("home.loadCircuit");
    look("no saved circuits");
    press("circuits.close");
    press("home.newCircuit");
    look("name dialog");
    d.type("lamp");
    press("dialog.confirm");
    look("empty board");
    // Each tooltip, where the mouse rests on its control.
    if (!upright()) {
        std::vector<UiArea> tipped;
        for (const UiArea& area : d.app().uiAreas().areas())
            if (!area.tooltip.empty() && !area.covered) tipped.push_back(area);
        ASSERT_FALSE(tipped.empty());
        for (const UiArea& area : tipped) {
            const PixelPoint at = centreOf(area.rect);
            d.mouse(SDL_MOUSEMOTION, at.x, at.y);
            d.seconds(0.6);
            look("tooltip of " + area.name);
        }
        d.mouse(SDL_MOUSEMOTION, -1, -1);
    }
    testing::buildLedLoop(d);
    press("tool.addElement");
    look("component picker");
    press("component.RESISTOR");
    press("tool.settings");
    d.clickOnBoard(d.block(0, 3));
    d.seconds(0.8);
    look("resistance menu");
    press("resistance.cancel");
    d.clickOnBoard(d.block(0, 6));
    d.seconds(0.8);
    look("LED colour menu");
    press("led.cancel");
    press("tool.rotate");
    d.clickOnBoard(d.block(0, 3));
    d.seconds(0.8);
    look("rotate menu");
    press("rotate.cancel");
    press("simulate");
    d.seconds(3);
    d.clickOnBoard(d.block(0, 3));
    d.seconds(0.5);
    look("board with a reading");
    press("simulate");
    press("toolbox.home");
    look("unsaved changes question");
    press("confirm.yes");

    press("home.loadCircuit");
    look("saved circuits");
    press("circuits.delete.lamp");
    look("delete question");
    press("confirm.yes");
    look("deleted notice");
    press("circuits.close");

    press("home.challenges");
    look("level list");
    press("challenges.playCode");
    look("level code dialog");
    press("code.cancel");
    // The share dialog, with each line the level server's answer puts under the code.
    d.session().shareScreen.show("1-8mON0075-QXp4LzR05-foGVQhCDQklidmqxQmJSfmmJAoNCrqMeUrqHJW");
    for (const std::string& note :
         {std::string(game::kShortCodeAsking), std::string(game::kShortCodeShown) + kShortCode,
          std::string(game::kShortCodeNone)}) {
        d.session().shareNote = note;
        d.seconds(0.8);
        look("share dialog: " + note);
    }
    press("share.close");
    press("levels.1");
    look("level instructions");
    press("instructions.close");
    look("level board");
    // The level editor's screens, as an author opens them over a level.
    d.session().toolbox.levelEditorButtonsActive = true;
    look("level editor's buttons");
    d.session().levelInfoScreen.show(d.session().levels.currentLevel);
    d.seconds(0.8);
    look("level details");
    press("levelInfo.cancel");
    ASSERT_FALSE(d.session().controller.elementsParent().elements.empty());
    d.session().levelConfigScreen.show(d.session().controller.elementsParent().elements.front());
    d.seconds(0.8);
    look("part's goal");
    press("criterion.cancel");
    d.session().toolbox.levelEditorButtonsActive = false;
    d.session().levelStatusScreen.showNextLevelScreen();
    d.seconds(0.8);
    look("level passed");
    d.session().levelStatusScreen.showChallengesComplete();
    d.seconds(0.8);
    look("challenges complete");
    d.session().levelStatusScreen.showGameOver(true);
    d.seconds(0.8);
    look("out of attempts in a level");
    press("status.ad");
    look("rewarded advert");
    d.seconds(5.5);
    look("advert to close");
    expectAllFitAndTranslated();
}

// My Levels: the list, a new level's name, the board a level is made on with its goal and
// details dialogs, the level tested and passed, its code, and the questions and notices.
TEST_P(EveryScreen, MyLevelsFitAndSpeakTheChosenLanguage) {
    press("home.myLevels");
    look("my levels, none yet");
    press("myLevels.new");
    look("new level name");
    d.type("lamp");
    press("newLevel.confirm");
    look("making a level");
    testing::buildLedLoop(d);
    press("simulate");
    d.seconds(3);
    press("simulate");
    press("tool.levelConfig");
    d.clickOnBoard(d.block(0, 6));
    d.seconds(0.8);
    look("a part's goal from the last run");
    press("criterion.save");
    press("myLevel.details");
    look("my level's details");
    press("levelInfo.save");
    look("my level saved");
    press("myLevel.test");
    look("my level's instructions");
    press("instructions.close");
    look("testing my level");
    d.session().levelStatusScreen.showOwnLevelPassed();
    d.seconds(0.8);
    look("my level passed");
    d.session().shareScreen.show("1-8mON0075-QXp4LzR05-foGVQhCDQklidmqxQmJSfmmJAoNCrqMeUrqHJW");
    d.seconds(0.8);
    look("my level's code");
    press("share.close");
    press("status.exitHome");
    press("home.myLevels");
    look("my levels");
    press("myLevels.share.lamp");
    look("sharing before a pass");
    press("myLevels.delete.lamp");
    look("delete my level question");
    press("confirm.yes");
    look("my level deleted");
    press("myLevels.close");
    expectAllFitAndTranslated();
}

// Each campaign level's instructions, the card of the goals a start as the level opens misses,
// and the dialog of the level passed, which lists those goals too.
TEST_P(EveryLevel, FitsAndSpeaksTheChosenLanguage) {
    press("home.challenges");
    const std::size_t levels = d.session().levelList.levelButtons().size();
    ASSERT_GT(levels, 1u);
    for (std::size_t n = 1; n <= levels; ++n) {
        const std::string level = "level " + std::to_string(n);
        d.session().levelList.onLevelSelectAction.raise(static_cast<std::int32_t>(n));
        d.seconds(0.6);
        look(level + " instructions");
        press("instructions.close");
        press("simulate");
        d.seconds(1);
        EXPECT_EQ(d.session().levels.passed(), false) << level << " was not judged";
        look(level + " goals missed");
        press("simulate");
        d.session().levelStatusScreen.showNextLevelScreen();
        d.seconds(0.6);
        look(level + " passed");
        press("status.resume");
    }
    expectAllFitAndTranslated();
}

std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    return nameOf(info.param);
}

const auto kBothLanguagesBothWays = ::testing::Combine(
    ::testing::Values("en", "es"), ::testing::Values(WindowSize{1280, 720}, WindowSize{720, 1280}));
INSTANTIATE_TEST_SUITE_P(BothLanguagesBothWays, EveryScreen, kBothLanguagesBothWays, walkName);
INSTANTIATE_TEST_SUITE_P(BothLanguagesBothWays, EveryLevel, kBothLanguagesBothWays, walkName);

}  // namespace
}  // namespace frontend
