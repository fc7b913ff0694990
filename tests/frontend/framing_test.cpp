// Every shipped level and a couple of opened circuits, on a desktop window with the mouse and on
// a phone held upright and sideways: once the instructions are closed, the player can reach every
// terminal, none of them off screen or under a button, the level's number or the advert strip.
// Before that, every level's instructions stand inside their dialog, clear of its button.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app_driver.h"

namespace frontend {
namespace {

using testing::AppDriver;
using testing::StartOn;

struct Window {
    const char* name;
    WindowSize size;
    bool touch;
};

std::ostream& operator<<(std::ostream& out, const Window& window) {
    return out << window.name;
}

bool inside(const SDL_FRect& rect, PixelPoint p) {
    return p.x >= rect.x && p.x < rect.x + rect.w && p.y >= rect.y && p.y < rect.y + rect.h;
}

int shippedLevelCount() {
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/levels.json");
    return static_cast<int>(nlohmann::json::parse(file)["levels"].size());
}

class Framing : public ::testing::TestWithParam<Window> {
  protected:
    // The desktop game with the mouse, or the phone build, which is touch.
    static game::MainConfig configFor(bool touch) {
        LaunchOptions options;
        if (touch) options.profile = Profile::PhoneRelease;
        return std::get<game::MainConfig>(startupConfig(options, nullptr));
    }

    // Lists each terminal off screen or under the board screen's controls, with what covers it.
    static std::string unreachableTerminals(AppDriver& d) {
        d.draw();
        std::ostringstream found;
        const game::Board& board = d.session().controller.board();
        const ScreenTransform& transform = d.app().transform();
        const SDL_FRect window{0, 0, static_cast<float>(transform.pixelWidth()),
                               static_cast<float>(transform.pixelHeight())};
        for (const game::ElementHandle handle : d.session().controller.elementsParent().elements) {
            const game::Element* element = board.element(handle);
            for (const game::NodeHandle terminal : element->endNodes) {
                const engine::Vec3 at = board.node(terminal)->nodePoint;
                const PixelPoint p = transform.worldToPixels(d.session().mainCamera, at);
                const auto report = [&](const std::string& why) {
                    found << "\n  terminal at (" << at.x << ", " << at.y << ") " << why;
                };
                if (!inside(window, p)) report("is off screen");
                for (const UiArea& area : d.app().uiAreas().areas())
                    if (!area.covered && inside(area.rect, p)) report("is under " + area.name);
                for (const UiText& text : d.app().uiAreas().texts())
                    if (text.text.starts_with("Level ") && inside(text.rect, p))
                        report("is under the level's number");
            }
        }
        return found.str();
    }

    // One game at a time: the game's camera is the process's.
    static std::unique_ptr<AppDriver> open() {
        return std::make_unique<AppDriver>(GetParam().size, configFor(GetParam().touch),
                                           StartOn::Board);
    }
};

TEST_P(Framing, EveryTerminalOfEveryShippedLevelCanBeReached) {
    const std::unique_ptr<AppDriver> game = open();
    AppDriver& d = *game;
    ASSERT_TRUE(d.ok());
    const int levels = shippedLevelCount();
    ASSERT_GT(levels, 30);
    for (int levelNo = 1; levelNo <= levels; ++levelNo) {
        ASSERT_TRUE(d.session().levels.loadLevel(levelNo)) << levelNo;
        d.seconds(1.5);
        ASSERT_TRUE(d.click("instructions.close")) << "level " << levelNo;
        d.seconds(0.5);
        EXPECT_EQ(unreachableTerminals(d), "") << "level " << levelNo;
    }
}

// Lists each text of the open instruction dialog that leaves its panel or runs into its button.
std::string instructionsOverflow(AppDriver& d) {
    d.draw();
    const UiArea* panel = d.app().uiAreas().find("instructions.panel");
    const UiArea* start = d.app().uiAreas().find("instructions.close");
    if (!panel || !start) return "\n  the instruction dialog is not open";
    std::ostringstream found;
    const SDL_FRect& p = panel->rect;
    for (const UiText& text : d.app().uiAreas().texts()) {
        const SDL_FRect& t = text.rect;
        if (!inside(p, {t.x + t.w * 0.5f, t.y + t.h * 0.5f}) || text.text == "Start") continue;
        if (t.x < p.x || t.x + t.w > p.x + p.w || t.y + t.h > start->rect.y)
            found << "\n  \"" << text.text << "\" does not fit";
    }
    return found.str();
}

TEST_P(Framing, EveryShippedLevelsInstructionsFitTheirDialog) {
    const std::unique_ptr<AppDriver> game = open();
    AppDriver& d = *game;
    ASSERT_TRUE(d.ok());
    for (int levelNo = 1; levelNo <= shippedLevelCount(); ++levelNo) {
        ASSERT_TRUE(d.session().levels.loadLevel(levelNo)) << levelNo;
        d.seconds(1.5);
        EXPECT_EQ(instructionsOverflow(d), "") << "level " << levelNo;
    }
}

TEST_P(Framing, AnOpenedCircuitShowsEveryTerminalClearOfTheControls) {
    // The two largest levels' boards, saved as circuits and opened on a sandbox board, where the
    // view was at the far corner.
    for (const int levelNo : {19, 34}) {
        std::string circuit;
        {
            const std::unique_ptr<AppDriver> level = open();
            ASSERT_TRUE(level->ok());
            ASSERT_TRUE(level->session().levels.loadLevel(levelNo));
            level->seconds(1.5);
            circuit = level->session().commands.serializeCircuit();
        }
        const std::unique_ptr<AppDriver> game = open();
        AppDriver& d = *game;
        d.session().camera.moveCameraToPosition({190, 10, -10});
        d.seconds(0.5);
        d.app().loadCircuit(circuit);
        d.seconds(3);
        ASSERT_FALSE(d.session().loading.active());
        EXPECT_FALSE(d.session().controller.elementsParent().elements.empty());
        EXPECT_EQ(unreachableTerminals(d), "") << "level " << levelNo << "'s circuit";
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, Framing,
                         ::testing::Values(Window{"DesktopMouse", {1280, 720}, false},
                                           Window{"PhoneUpright", {720, 1280}, true},
                                           Window{"PhoneSideways", {1280, 720}, true}),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace frontend
