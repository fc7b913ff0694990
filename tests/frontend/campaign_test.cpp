// The first challenges as a new player meets them: chosen from the home screen, wired with the
// mouse exactly as the shipped reference solutions draw them, resistor values picked in their
// menu, and each level passed on to the next through the outcome dialog.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app_driver.h"
#include "game/commands/circuit_string.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;
using Json = nlohmann::json;

// The edits of a level's reference solution of one kind ("DRAW", "UPDATE_RESISTANCE"), as JSON.
std::vector<Json> referenceEdits(int levelNo, std::string_view kind) {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    const Json solutions = Json::parse(file);
    std::vector<Json> edits;
    for (const Json& entry : solutions["levels"]) {
        if (entry["level"] != levelNo) continue;
        const std::string solution = entry["solution"];  // the pieces are views into it
        for (std::string_view piece : game::splitCircuitString(solution)) {
            const auto hash = piece.find('#');
            if (piece.substr(0, hash) == kind) edits.push_back(Json::parse(piece.substr(hash + 1)));
        }
    }
    return edits;
}

engine::Vec3 at(const Json& p) {
    return {p["x"].get<float>(), p["y"].get<float>(), 0};
}

// The resistance menu's buttons that make a value: its factor and its place in the decade.
std::pair<std::string, int> menuButtonsFor(float ohms) {
    const char* factors[] = {"x1", "x10", "x100", "x1k", "x10k", "x100k", "x1M"};
    const float decade[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.7f, 3.0f,
                            3.3f, 3.6f, 3.9f, 4.3f, 4.7f, 5.1f, 5.6f, 6.2f, 6.8f, 7.5f, 8.2f, 9.1f};
    float factor = 1;
    for (const char* name : factors) {
        for (int i = 0; i < 24; ++i) {
            if (std::abs(decade[i] * factor - ohms) < 1e-3f * ohms) return {name, i};
        }
        factor *= 10;
    }
    ADD_FAILURE() << ohms << " ohms is not a value of the resistance menu";
    return {"x1", 0};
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
        for (const Json& draw : referenceEdits(levelNo, "DRAW"))
            d.dragOnBoard(at(draw["startPosition"]), at(draw["endPosition"]));
    }
    // The settings tool on each resistor the reference solution sets, then its value.
    void pickReferenceResistances(int levelNo) {
        for (const Json& change : referenceEdits(levelNo, "UPDATE_RESISTANCE")) {
            ASSERT_TRUE(d.click("tool.settings"));
            d.seconds(0.3);
            d.clickOnBoard(at(change["elementPosition"]));
            d.seconds(0.8);
            const auto [factor, value] = menuButtonsFor(change["value"].get<float>());
            press("resistance.factor." + factor);
            press("resistance.value." + std::to_string(value));
            press("resistance.confirm");
        }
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
        pickReferenceResistances(levelNo);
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
