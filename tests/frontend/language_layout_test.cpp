// Every screen a player reaches, in each of the game's languages, on a desktop window and a phone
// held upright: no text is wider than its control; in Spanish the texts left in English are
// listed.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app_driver.h"
#include "board_building.h"
#include "engine/install_paths.h"
#include "engine/translation.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;

// Names and marks that read the same in every language.
const std::set<std::string> kSameInEveryLanguage = {
    "Voltwork", "English", "Espa\xC3\xB1ol", "lamp", "F11", "LED",
};

using Walk = std::tuple<const char*, WindowSize>;

class EveryScreen : public ::testing::TestWithParam<Walk> {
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
    // Draws the screen as it is and notes what does not fit and what is not translated.
    void look(const std::string& where) {
        d.draw();
        for (const UiOverflow& o : d.app().uiAreas().overflows())
            problems_.push_back(where + ": '" + o.text + "' is wider than " + o.control);
        for (const std::string& text : engine::takeUntranslated())
            if (!kSameInEveryLanguage.contains(text) && !text.starts_with("circuit_"))
                untranslated_.insert(text);
    }
    // A text that does not fit fails. One left in English is listed for the translator but
    // fails nothing: a new text must not block a change while its Spanish is written.
    void expectAllFitAndTranslated() {
        for (const std::string& problem : problems_) ADD_FAILURE() << problem;
        if (std::string(std::get<0>(GetParam())) == "en") return;
        for (const std::string& text : untranslated_)
            std::cout << "not translated: " << text << "\n";
        RecordProperty("untranslated", static_cast<int>(untranslated_.size()));
    }

    AppDriver d{std::get<1>(GetParam()), InputMode::Mouse, StartOn::Home};
    std::vector<std::string> problems_;
    std::set<std::string> untranslated_;
};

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
    press("help.close");

    press("home.loadCircuit");
    look("no saved circuits");
    press("circuits.close");
    press("home.newCircuit");
    look("name dialog");
    d.type("lamp");
    press("dialog.confirm");
    look("empty board");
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
    press("levels.1");
    look("level instructions");
    press("instructions.close");
    look("level board");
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

std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    const WindowSize size = std::get<1>(info.param);
    return std::string(std::get<0>(info.param)) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothWays, EveryScreen,
                         ::testing::Combine(::testing::Values("en", "es"),
                                            ::testing::Values(WindowSize{1280, 720},
                                                              WindowSize{720, 1280})),
                         walkName);

}  // namespace
}  // namespace frontend
