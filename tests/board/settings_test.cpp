// Component settings: which menu opens, the menus' results, and their replays at a position.
#include <gtest/gtest.h>
#include <vector>

#include "game/cores/diode_core.h"
#include "game/editor/led_color_dialog.h"
#include "game/editor/resistance_dialog.h"
#include "game/editor/testing/board_fixture.h"

namespace {

using engine::Vec3;
using game::ElementType;
using game::LedType;
using game::testing::BoardFixture;
using game::testing::Tool;

// Clicks the settings tool on placed elements and plays back the result each menu would send. The
// two menus draw nothing: they count how often they were shown, and the test raises their events
// itself, as a confirm would. From there the controller changes the chosen element and the
// recorder notes the edit at the element's position, which is what the replays through the model
// then address. Elements lie several blocks wide, so a click one block off centre still finds
// them.
Vec3 b(int x, int y) {
    return BoardFixture::block(x, y);
}

// Remembers its last call, so a test can see which element the menu was opened for and which value
// it was offered.
struct ResistanceMenu final : game::ResistanceDialog {
    void show(game::ElementHandle element, float present) override {
        shownFor = element;
        presentResistance = present;
        ++shown;
    }
    // Not cleared between clicks, so it means something only next to a check that the count went
    // up.
    game::ElementHandle shownFor;
    float presentResistance = 0;
    int shown = 0;
};

struct LedMenu final : game::LedColorDialog {
    void show() override { ++shown; }
    int shown = 0;
};

// Keeps the type it was last given, which is how a test sees a colour arrive.
struct LedLamp final : game::LedBehaviour {
    const LedType& ledType() const { return type; }
    void updateParams(const LedType& t) override { type = t; }
    void resetAnimation() override {}
    LedType type;
};

class Settings : public ::testing::Test {
  protected:
    // The menus are declared before the board and so already exist when their addresses are handed
    // to it. The subscription comes before a test places its first element, so each LED gets its
    // lamp.
    Settings() : f(collaborators()) {
        subscriptions.push_back(f.elements().elementCreated.subscribe([this](game::Element& e) {
            // The cast gives null for other cores, and the flag keeps lamps to LEDs, so the number
            // of lamps is the number of LEDs placed.
            if (auto* diode = dynamic_cast<game::DiodeCore*>(e.coreElement.get());
                diode && diode->isLED) {
                diode->led = &lamps.emplace_back();
            }
        }));
    }
    // Sets the menus alone. Each call points at the same two, so connecting with a second result
    // names the same event sources again.
    game::EditorCollaborators collaborators() {
        game::EditorCollaborators c;
        c.resistanceMenu = &resistanceMenu;
        c.ledMenu = &ledMenu;
        return c;
    }
    // Press and release fall on one point; the menu is decided at the release.
    void settingsClick(Vec3 at) {
        f.press(Tool::settings, at);
        f.release(at);
    }

    ResistanceMenu resistanceMenu;
    LedMenu ledMenu;
    // A deque, because the cores hold plain pointers to these lamps and adding at its end leaves
    // the earlier ones where they are.
    std::deque<LedLamp> lamps;
    BoardFixture f;
    // Declared last, so the subscriptions end before the board and the lamps they use.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(Settings, EachKindOpensItsOwnMenuOrNone) {
    struct Case {
        ElementType type;
        int resistanceMenus, ledMenus;
    };
    // The fan has a resistance but no menu, since its value is not the player's to set.
    const Case cases[] = {{ElementType::RESISTOR, 1, 0},   {ElementType::POTENTIOMETER, 1, 0},
                          {ElementType::FAN_9V, 0, 0},     {ElementType::SLIDE_SWITCH, 1, 0},
                          {ElementType::LED, 0, 1},        {ElementType::DIODE_NORMAL, 0, 0},
                          {ElementType::BATTERY_12V, 0, 0}};
    int x = 5;
    for (const Case& k : cases) {
        // The expected counts are for one click, so both counters start again with each element.
        resistanceMenu.shown = ledMenu.shown = 0;
        const auto h = f.placeElement(k.type, b(x, 10));
        ASSERT_TRUE(h);
        settingsClick(b(x, 10));
        EXPECT_EQ(resistanceMenu.shown, k.resistanceMenus) << game::elementTypeName(k.type);
        EXPECT_EQ(ledMenu.shown, k.ledMenus) << game::elementTypeName(k.type);
        // Five blocks apart, from x 5 to x 35, so each click can reach one element only.
        x += 5;
    }
    resistanceMenu.shown = 0;
    settingsClick(b(100, 100));  // nothing under the pointer: nothing opens
    EXPECT_EQ(resistanceMenu.shown, 0);
    EXPECT_FALSE(f.controller.selectedElement());
}

TEST_F(Settings, WhileAWireIsHalfDrawnTheReleaseStillDecidesWhichMenuOpens) {
    // The line tool was pressed and the tool changed before the release: the element an
    // earlier click chose is not what lies under this release.
    const auto h = f.placeElement(ElementType::RESISTOR, b(10, 10));
    ASSERT_TRUE(h);
    // Leaves the resistor chosen, so a release that went by the old choice would open its menu
    // again.
    settingsClick(b(10, 10));
    ASSERT_EQ(resistanceMenu.shown, 1);
    f.press(Tool::lineDraw, b(50, 50));
    f.toolbox.tool = Tool::settings;
    f.release(b(60, 60));
    EXPECT_EQ(resistanceMenu.shown, 1);

    f.press(Tool::lineDraw, b(50, 52));
    f.toolbox.tool = Tool::settings;
    // One block beside the resistor's centre and far from where the line began: the place of the
    // release counts.
    f.release(b(11, 10));
    EXPECT_EQ(resistanceMenu.shown, 2);
    EXPECT_EQ(resistanceMenu.shownFor, h);
}

TEST_F(Settings, AnElementStillBeingAddedOffersNoMenu) {
    // The add tool was pressed and the tool changed before the release: the new element is not
    // on the board yet, so a setting on it would be recorded before the element it belongs to.
    f.toolbox.selectedElementType = ElementType::RESISTOR;
    f.press(Tool::addElement, b(10, 10));
    f.toolbox.tool = Tool::settings;
    f.release(b(10, 10));
    EXPECT_EQ(resistanceMenu.shown, 0);
    EXPECT_FALSE(f.controller.selectedElement());
}

TEST_F(Settings, AConfirmedResistanceIsAppliedRecordedAndReplayedByPosition) {
    const auto h = f.placeElement(ElementType::RESISTOR, b(10, 10));
    // Clicked at x 9, yet the edit below is recorded at x 10, the element's own position.
    settingsClick(b(9, 10));
    EXPECT_EQ(resistanceMenu.shownFor, h);
    EXPECT_EQ(resistanceMenu.presentResistance, 220.0f);
    // Drops the placing, so the confirm becomes edit 0.
    f.recorder.edits.clear();

    resistanceMenu.onConfirmAction.raise(4700.0f);
    EXPECT_EQ(f.element(h)->coreElement->getResistance(-1, -1), 4700.0);
    EXPECT_EQ(f.element(h)->valueText, "4.7k");
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "UpdateResistance");
    EXPECT_EQ(f.recorder.edits[0].first, b(10, 10));
    EXPECT_EQ(f.recorder.edits[0].value, 4700.0f);

    f.model().apply(game::UpdateResistance{b(10, 10), 100.0f});
    // Adds no edit: the count of two below is the confirm and the replay at the resistor.
    f.model().apply(game::UpdateResistance{b(30, 30), 1.0f});  // nothing there
    EXPECT_EQ(f.element(h)->coreElement->getResistance(-1, -1), 100.0);
    EXPECT_EQ(f.recorder.edits.size(), 2u);

    // The fan's coil is its own: a stored circuit that sets it changes nothing.
    const auto fan = f.placeElement(ElementType::FAN_9V, b(40, 10));
    f.model().apply(game::UpdateResistance{b(40, 10), 2.4f});
    EXPECT_EQ(f.element(fan)->coreElement->getResistance(-1, -1), 30.0);
    EXPECT_EQ(f.recorder.edits.size(), 3u) << "only the fan's placing is recorded";
}

TEST_F(Settings, ConnectingAgainNeverAppliesAMenuResultTwice) {
    game::EditorCollaborators again = collaborators();
    // The helper sets the menus only, so the toolbox and recorder must be added or the new
    // connection would lack them.
    again.toolbox = &f.toolbox;
    again.recorder = &f.recorder;
    f.controller.connect(again);
    f.controller.connect(again);
    const auto h = f.placeElement(ElementType::RESISTOR, b(10, 10));
    ASSERT_TRUE(h);
    settingsClick(b(10, 10));
    f.recorder.edits.clear();
    // Were the menu subscribed once per connection, this one confirm would be recorded several
    // times.
    resistanceMenu.onConfirmAction.raise(1000.0f);
    EXPECT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.element(h)->coreElement->getResistance(-1, -1), 1000.0);
}

TEST_F(Settings, LedColourGoesToTheLedBehaviourAndIsRecordedRaw) {
    const auto h = f.placeElement(ElementType::LED, b(10, 10));
    settingsClick(b(10, 10));
    f.recorder.edits.clear();
    const LedType green{{0.1f, 0.95f, 0.25f, 1}, "greenLed", 3, 3.0f, 3.6f};
    ledMenu.onLedColorChangeAction.raise(green.getRawLedType());
    ASSERT_EQ(lamps.size(), 1u);
    EXPECT_EQ(lamps.front().type.diodeName, "greenLed");
    ASSERT_EQ(f.recorder.edits.size(), 1u);
    EXPECT_EQ(f.recorder.edits[0].kind, "UpdateLED");
    // The raw form has no button, since that belongs to the dialog and not to the circuit.
    EXPECT_FALSE(f.recorder.edits[0].ledType.button.has_value());

    f.model().apply(game::UpdateLED{b(11, 10), green.getRawLedType()});
    EXPECT_EQ(f.recorder.edits.size(), 2u);
    (void)h;
}

TEST_F(Settings, AColourForAnElementWithoutAnLedBehaviourChangesAndRecordsNothing) {
    f.placeElement(ElementType::DIODE_NORMAL, b(10, 10));
    f.recorder.edits.clear();
    f.model().apply(game::UpdateLED{b(10, 10), LedType{}});
    EXPECT_TRUE(f.recorder.edits.empty());
}

TEST_F(Settings, LevelIdsLabelTheElementAndAnEmptyIdKeepsTheLabel) {
    const auto h = f.placeElement(ElementType::BATTERY_9V, b(10, 10));
    f.model().apply(game::UpdateLevelId{b(10, 10), "b1"});
    f.model().apply(game::UpdateLevelId{b(10, 10), ""});
    EXPECT_TRUE(f.element(h)->levelConfigs.elementId.visible);
    EXPECT_TRUE(f.element(h)->levelConfigs.elementIdEquals("b1"));
    EXPECT_EQ(f.element(h)->levelConfigs.levelData.elementId, "b1")
        << "a replayed id is the criterion's too, not only the label";
    // The placing and both id updates: the second one kept the label but is still recorded.
    ASSERT_EQ(f.recorder.edits.size(), 3u);
    EXPECT_EQ(f.recorder.edits[1].kind, "UpdateLevelId");
    EXPECT_EQ(f.recorder.edits[1].text, "b1");
}

}  // namespace
