// A new player's first circuit, with the mouse alone, through the real event loop.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_driver.h"
#include "board_building.h"
#include "frontend/component_look.h"

namespace frontend {
namespace {

using engine::Vec3;
using testing::AppDriver;
using testing::buildLedLoop;
using testing::drawWire;
using testing::pixelAt;
using testing::placeComponent;
using testing::Rgb;

// Gives each test a fresh app and short names for the board helpers. A failed ASSERT in SetUp
// keeps the test body from running, so the tests can use the driver without checking it again.
class FirstCircuit : public ::testing::Test {
  protected:
    Vec3 block(int x, int y) const { return d.block(x, y); }
    void SetUp() override { ASSERT_TRUE(d.ok()); }
    void place(const char* component, int x, int y) { placeComponent(d, component, x, y); }
    void wire(int x0, int y0, int x1, int y1) { drawWire(d, x0, y0, x1, y1); }
    std::size_t elements() { return d.session().controller.elementsParent().elements.size(); }
    std::size_t wires() { return d.session().controller.board().liveWireCount(); }
    // Goes from a board position through the app's current view to a window pixel, dropping
    // fractions. The frame must have been drawn with that same view, and the position must be on
    // screen, since pixelAt does not check its bounds.
    Rgb at(SDL_Surface* frame, Vec3 world) {
        const PixelPoint p = d.app().worldToWindow(world);
        return pixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    AppDriver d;
};

TEST_F(FirstCircuit, BuildSimulateReadUndoRedoAndSave) {
    buildLedLoop(d);
    ASSERT_EQ(elements(), 3u);
    ASSERT_EQ(wires(), 6u);

    ASSERT_TRUE(d.click("simulate"));
    d.seconds(2.0);
    ASSERT_FALSE(d.session().electrons.activeElectrons().empty());
    // The LED is the third element of the loop. The lookup can return null, so it is asserted
    // before the pointer is used below.
    const game::Element* led =
        d.session().controller.board().element(d.session().controller.elementsParent().elements[2]);
    ASSERT_NE(led, nullptr);
    const game::VisibleState ledState = d.session().behaviours.visibleState(led->handle());
    EXPECT_TRUE(ledState.lit) << "a 9 V battery through 220 ohms lights a red LED";
    // Its label names the colour before the voltage it reads.
    EXPECT_EQ(componentLookOf(*led, d.session().behaviours).valueText.rfind("red ", 0), 0u);

    SurfacePtr frame = d.draw();
    if (ledState.lit) {
        // Beside and below the LED's body there is nothing but its light.
        const Rgb glow = at(frame.get(), block(0, 6) + Vec3{0.55f, -0.55f, 0});
        EXPECT_GT(glow.r, glow.g + 30) << "the LED glows red";
    }
    // Electrons are drawn in the loop colours along the wires.
    int electronPixels = 0;
    // Scans the whole window, since the electrons' positions along the wires are not fixed. Low
    // red with high green and blue picks out their colour.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgb p = pixelAt(frame.get(), x, y);
            electronPixels += p.r < 90 && p.g > 170 && p.b > 220;
        }
    EXPECT_GT(electronPixels, 20);

    // With the simulation on, a click on the resistor shows its readout.
    d.clickOnBoard(block(0, 3));
    EXPECT_TRUE(d.session().valueText.visible);
    // rfind with position 0 matches only at the start of the text, so this checks the prefix and
    // leaves the measured value open.
    EXPECT_EQ(d.session().valueText.vText.rfind("Voltage: ", 0), 0u);
    // The readout panel sits in the bottom-left corner, its voltage line in yellow.
    SurfacePtr withReadout = d.draw();
    int yellow = 0;
    for (int y = 630; y < 710; ++y)
        for (int x = 12; x < 240; ++x) {
            const Rgb p = pixelAt(withReadout.get(), x, y);
            yellow += p.r > 200 && p.g > 180 && p.b < 140;
        }
    EXPECT_GT(yellow, 30);
    ASSERT_TRUE(d.click("simulate"));
    d.seconds(1.0);
    EXPECT_TRUE(d.session().electrons.activeElectrons().empty());

    // Undo takes back the last command, the sixth wire, leaving five, and redo brings it back. The
    // wait after each key gives the board time to follow.
    d.key(SDLK_z, KMOD_LCTRL);
    d.seconds(2.0);
    EXPECT_EQ(wires(), 5u);
    d.key(SDLK_y, KMOD_LCTRL);
    d.seconds(2.0);
    EXPECT_EQ(wires(), 6u);

    d.key(SDLK_s, KMOD_LCTRL);
    // The list must not be empty before back() is called on it. Only the end of the message is
    // compared, so the circuit's name is left open.
    ASSERT_FALSE(d.session().messagesShown().empty());
    EXPECT_TRUE(d.session().messagesShown().back().ends_with("\u201d saved"))
        << d.session().messagesShown().back();
}

// Carries a circuit from one app to another purely as its serialized commands. The simulation is
// requested straight after the load, while the rebuild may still be under way, so it has to wait
// for the parts and wires before it starts.
TEST_F(FirstCircuit, SavedCommandsRebuildUnderTheLoadingRingAndSimulate) {
    buildLedLoop(d);
    const std::string commands = d.session().commands.serializeCircuit();
    AppDriver fresh;
    ASSERT_TRUE(fresh.ok());
    fresh.app().loadCircuit(commands);
    fresh.app().simulateOnceBuilt();
    fresh.seconds(4.0);
    EXPECT_FALSE(fresh.session().loading.active());
    EXPECT_EQ(fresh.session().controller.elementsParent().elements.size(), 3u);
    EXPECT_TRUE(fresh.session().toolbox.simulateToggleObject.isOn());
    EXPECT_FALSE(fresh.session().electrons.activeElectrons().empty());
}

// Wires along the row of the parts, between terminals one and two blocks apart and back across
// every body, are drawn by the mouse as their replayed commands draw them.
TEST_F(FirstCircuit, RowWiresBetweenNeighbouringTerminalsDrawAsTheirReplay) {
    place("BATTERY_9V", 0, 0);  // terminals at -1 and 1
    place("RESISTOR", 3, 0);    // 2 and 4
    place("LED", 7, 0);         // 6 and 8
    wire(1, 0, 2, 0);
    wire(4, 0, 6, 0);
    wire(8, 0, -1, 0);
    ASSERT_EQ(wires(), 3u);
    const std::string commands = d.session().commands.serializeCircuit();
    AppDriver replayed;
    ASSERT_TRUE(replayed.ok());
    replayed.app().loadCircuit(commands);
    replayed.seconds(3.0);
    // Compares the wires as the interface dump describes them, so a replay that drew the same
    // number of wires along other paths would still fail.
    const auto wiresOf = [](AppDriver& driver) {
        return nlohmann::json::parse(driver.app().describeInterface())["board"]["wires"];
    };
    EXPECT_EQ(wiresOf(d), wiresOf(replayed));
}

TEST_F(FirstCircuit, ElectronsPassInsideAResistorsBodyUnseen) {
    buildLedLoop(d);
    const Vec3 resistor = block(0, 3);
    const Vec3 wire = block(3, 2);  // the loop's long side
    // The resistor's colour with the simulation off is the reference for the frames below. The
    // temporary frame lives until the end of the full expression, long enough for at() to read it.
    const Rgb body = at(d.draw().get(), resistor);
    ASSERT_TRUE(d.click("simulate"));
    d.seconds(2.0);
    ASSERT_FALSE(d.session().electrons.activeElectrons().empty());
    // Guards against an empty success: without it, the body would also stay unchanged if no
    // electrons were drawn at all. One sighting in 90 frames is enough, as electrons pass the
    // sampled point only now and then.
    bool seenOnWire = false;
    for (int frame = 0; frame < 90; ++frame) {
        SurfacePtr shot = d.draw();
        const Rgb now = at(shot.get(), resistor);
        EXPECT_EQ(now.r, body.r) << frame;
        EXPECT_EQ(now.g, body.g) << frame;
        EXPECT_EQ(now.b, body.b) << frame;
        const Rgb onWire = at(shot.get(), wire);
        seenOnWire = seenOnWire || (onWire.r > 200 && onWire.g > 200 && onWire.b > 80);
    }
    EXPECT_TRUE(seenOnWire) << "outside the parts the electrons still show";
}

TEST_F(FirstCircuit, TheAddToolShowsASeeThroughPartWhereItFitsAndARedOneWhereItDoesNot) {
    place("RESISTOR", 0, 3);
    // The free spot's colour is taken before the pointer gets there, while no preview covers it.
    const Rgb empty = at(d.draw().get(), block(0, -4));
    const auto hover = [&](Vec3 world) {
        const PixelPoint p = d.app().worldToWindow(world);
        d.mouse(SDL_MOUSEMOTION, p.x, p.y);
        d.frames();
    };
    // Placing the resistor leaves the add tool on with that part selected, so moving the pointer
    // is enough to bring up the preview.
    ASSERT_TRUE(d.session().toolbox.isAddElement());
    hover(block(0, -4));  // a free spot: the resistor's body shows, fainter than the placed one
    SurfacePtr free = d.draw();
    // Both samples sit 0.3 left of their part's centre, so the same spot of the body is compared
    // on the preview and on the placed part.
    const Rgb ghost = at(free.get(), block(0, -4) + Vec3{-0.3f, 0, 0});
    const Rgb placed = at(free.get(), block(0, 3) + Vec3{-0.3f, 0, 0});
    EXPECT_NE(ghost.r + ghost.g + ghost.b, empty.r + empty.g + empty.b);
    EXPECT_LT(ghost.r + ghost.g + ghost.b, placed.r + placed.g + placed.b);

    hover(block(0, 3));  // on the placed resistor: red over it
    const Rgb blocked = at(d.draw().get(), block(0, 3) + Vec3{-0.3f, 0, 0});
    EXPECT_GT(blocked.r, blocked.g + 60);
    EXPECT_GT(blocked.r, blocked.b + 60);
    EXPECT_NE(blocked.g, placed.g);

    // Dropped there anyway: nothing is added and the resistor flashes a red frame.
    const Rgb edgeBefore = at(d.draw().get(), block(0, 3) + Vec3{0, 0.5f, 0});
    d.clickOnBoard(block(0, 3));
    EXPECT_EQ(elements(), 1u);
    const Rgb edge = at(d.draw().get(), block(0, 3) + Vec3{0, 0.5f, 0});
    EXPECT_GT(edge.r, edgeBefore.r + 60);
    d.seconds(1.0);
    const Rgb later = at(d.draw().get(), block(0, 3) + Vec3{0, 0.5f, 0});
    EXPECT_LT(later.r, edge.r - 60);
}

TEST_F(FirstCircuit, TheFirstViewShowsBlocksOfAtLeast32Pixels) {
    EXPECT_GE(d.app().worldToWindow(block(1, 0)).x - d.app().worldToWindow(block(0, 0)).x, 32.0f);
}

TEST_F(FirstCircuit, TheWheelZoomsAroundThePartUnderThePointer) {
    buildLedLoop(d);
    const Vec3 led = block(0, 6);
    const PixelPoint pointer = d.app().worldToWindow(led);
    const Rgb before = at(d.draw().get(), led);
    // The pointer has to be over the LED before the wheel turns, because the zoom is centred on
    // where the pointer is.
    d.mouse(SDL_MOUSEMOTION, pointer.x, pointer.y);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(d.window());
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    d.seconds(1.0);
    // A smaller size means a closer view, which shows that the wheel did zoom; otherwise the
    // position checks below would pass on an unmoved view.
    EXPECT_LT(d.session().mainCamera.orthographicSize, 12.0f);
    const PixelPoint after = d.app().worldToWindow(led);
    EXPECT_NEAR(after.x, pointer.x, 1.0f);
    EXPECT_NEAR(after.y, pointer.y, 1.0f);
    const Rgb seen = at(d.draw().get(), led);
    EXPECT_EQ(seen.r, before.r);
    EXPECT_EQ(seen.g, before.g);
    EXPECT_EQ(seen.b, before.b);
}

TEST_F(FirstCircuit, ARebuiltCircuitIsFramedWhereverTheViewWas) {
    buildLedLoop(d);
    const std::string commands = d.session().commands.serializeCircuit();
    AppDriver fresh;
    ASSERT_TRUE(fresh.ok());
    // With the camera this far off, the circuit can be in view afterwards only if the rebuild
    // moves the camera to it.
    fresh.session().camera.moveCameraToPosition({150, 40, -10});  // far from the circuit
    fresh.seconds(0.5);
    fresh.app().loadCircuit(commands);
    fresh.seconds(4.0);
    ASSERT_FALSE(fresh.session().loading.active());
    int width = 0, height = 0;
    SDL_GetWindowSize(fresh.window(), &width, &height);
    // The corners span blocks -1 to 3 across and -2 to 6 down the board, a box around the whole
    // loop. If all four are inside the window, so is everything between them.
    for (const Vec3 corner : {block(-1, -2), block(3, 6), block(-1, 6), block(3, -2)}) {
        const PixelPoint p = fresh.app().worldToWindow(corner);
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, static_cast<float>(width));
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, static_cast<float>(height));
    }
    // Framing a small circuit must still respect the closest zoom allowed.
    EXPECT_GE(fresh.session().mainCamera.orthographicSize, fresh.session().camera.minZoom);
}

// Rebuilds the same circuit with and without an added delay per game frame and expects equal frame
// counts. If the number of frames per displayed frame depended on elapsed time, the slowed rebuild
// would run a different number.
TEST_F(FirstCircuit, ARebuildRunsTheSameGameFramesOnABusyMachine) {
    buildLedLoop(d);
    const std::string commands = d.session().commands.serializeCircuit();
    // The game frames run by the first few displayed frames of a rebuild.
    auto framesRun = [&](bool busy) {
        AppDriver fresh;
        // The lambda returns a value, and ASSERT macros work only in functions returning void, so
        // EXPECT is used here.
        EXPECT_TRUE(fresh.ok());
        game::GameSession& s = fresh.session();
        // Every game frame of the rebuild costs a millisecond of wall-clock time.
        engine::Subscription delay;
        // The subscription is declared after the app and is therefore destroyed before it. The
        // delay applies only while loading is active, so other frames run at full speed.
        if (busy)
            delay = s.scene.onUpdate([&s] {
                if (s.loading.active()) SDL_Delay(1);
            });
        const auto before = s.scene.clock().frameCount();
        fresh.app().loadCircuit(commands);
        fresh.frames(3);
        // The rebuild must be over within three displayed frames; otherwise the returned count
        // would cover only part of it.
        EXPECT_FALSE(s.loading.active());
        return s.scene.clock().frameCount() - before;
    };
    EXPECT_EQ(framesRun(true), framesRun(false));
}

}  // namespace
}  // namespace frontend
