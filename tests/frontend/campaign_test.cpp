// The first challenges as a new player meets them: chosen from the home screen, wired with the
// mouse exactly as the shipped reference solutions draw them, a resistor value picked in its
// menu, and each level passed on to the next through the outcome dialog.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "app_driver.h"
#include "game/commands/circuit_string.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;
using Json = nlohmann::json;

// The wires of a level's reference solution, as world positions.
std::vector<std::pair<engine::Vec3, engine::Vec3>> referenceWires(int levelNo) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    const Json solutions = Json::parse(file);
    std::vector<std::pair<engine::Vec3, engine::Vec3>> wires;
    for (const Json& entry : solutions["levels"]) {
        if (entry["level"] != levelNo) continue;
        const std::string solution = entry["solution"];  // the pieces are views into it
        for (std::string_view piece : game::splitCircuitString(solution)) {
            if (!piece.starts_with("DRAW#")) continue;
            const Json draw = Json::parse(piece.substr(5));
            const auto at = [](const Json& p) {
                return engine::Vec3{p["x"].get<float>(), p["y"].get<float>(), 0};
            };
            wires.emplace_back(at(draw["startPosition"]), at(draw["endPosition"]));
        }
    }
    return wires;
}

class FirstChallenges : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(d.ok()); }

    Json ui() { return Json::parse(d.app().describeInterface()); }
    std::string screen() { return ui()["screen"]; }
    void press(const std::string& control) {
        ASSERT_TRUE(d.click(control)) << control << " is not on screen " << screen();
        d.seconds(0.8);
        d.draw();
    }
    void drawReferenceWires(int levelNo) {
        if (!d.session().toolbox.isLineDraw()) {
            ASSERT_TRUE(d.click("tool.lineDraw"));
            d.seconds(0.3);
        }
        for (const auto& [from, to] : referenceWires(levelNo)) d.dragOnBoard(from, to);
    }
    // The settings tool on the level's second component (R1 in these levels), then a value.
    void pickResistance(const std::string& factor, int value) {
        ASSERT_TRUE(d.click("tool.settings"));
        d.seconds(0.3);
        d.clickOnBoard({6.5f, 190.5f, 0});
        d.seconds(0.8);
        press("resistance.factor." + factor);
        press("resistance.value." + std::to_string(value));
        press("resistance.confirm");
    }
    void simulateAndPass(int levelNo) {
        press("simulate");
        d.seconds(4);
        d.draw();
        ASSERT_EQ(screen(), "status")
            << "level " << levelNo << " did not pass: " << ui()["level"].dump()
            << "\nwires: " << ui()["board"]["wires"].dump();
        EXPECT_EQ(ui()["level"]["passed"], true);
    }

    AppDriver d{{1280, 720}, InputMode::Mouse, StartOn::Home};
};

TEST_F(FirstChallenges, LevelsOneToFiveFromTheHomeScreen) {
    d.draw();
    press("home.challenges");
    ASSERT_EQ(screen(), "levels");
    press("levels.1");
    for (int levelNo = 1; levelNo <= 5; ++levelNo) {
        ASSERT_EQ(screen(), "instructions") << "level " << levelNo;
        EXPECT_EQ(ui()["level"]["number"], levelNo);
        press("instructions.close");
        drawReferenceWires(levelNo);
        if (levelNo == 5) pickResistance("x1k", 0);  // 1.0 x 1k: 9 mA from 9 V
        simulateAndPass(levelNo);
        press("status.next");
        if (screen() == "advert") press("ad.close");  // an interstitial between levels
    }

    ASSERT_EQ(screen(), "instructions");
    EXPECT_EQ(ui()["level"]["number"], 6);
    press("instructions.close");
    press("toolbox.home");
    if (screen() == "confirm") press("confirm.yes");  // leave the level
    press("home.challenges");
    for (int opened = 1; opened <= 6; ++opened) {
        const Json controls = ui()["controls"];
        const auto button = std::find_if(controls.begin(), controls.end(), [&](const Json& c) {
            return c["name"] == "levels." + std::to_string(opened);
        });
        ASSERT_NE(button, controls.end());
        EXPECT_TRUE((*button)["enabled"]) << "level " << opened << " is open after five passes";
    }
}

}  // namespace
}  // namespace frontend
