// Each command kind replayed on a real board: the successor the board records writes the same
// item, and a rebuild keeps only what the board recorded.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app_log.h"
#include "game/commands/circuit_string.h"
#include "game/commands/command.h"
#include "game/cores/diode_core.h"
#include "game/history/testing/handler_rig.h"

namespace {

using engine::Vec3;
using namespace game;
using game::testing::BoardFixture;
using game::testing::HandlerRig;

Vec3 block(int x, int y) {
    return BoardFixture::block(x, y);
}

// Expected strings come from the same writer the history uses, so these tests judge what the board
// records, not how it is spelled.
std::string item(const Command& command) {
    return circuitItem(command);
}

// The LED colour is applied through the LED's behaviour; this one only keeps the record.
class KeptLedType final : public LedBehaviour {
  public:
    const LedType& ledType() const { return kept_; }
    void updateParams(const LedType& ledType) override { kept_ = ledType; }
    void resetAnimation() override {}

  private:
    LedType kept_;
};

// Call this before the rebuild: only elements created after the subscription get the behaviour.
// The lambda holds it by reference and each LED stores its address, so it has to stay alive while
// elements are made and replayed.
engine::Subscription giveLedsBehaviour(HandlerRig& rig, KeptLedType& behaviour) {
    return rig.board.elements().elementCreated.subscribe([&behaviour](Element& element) {
        // The cast gives null for cores that are not diodes, and isLED then leaves out the plain
        // ones.
        auto* diode = dynamic_cast<DiodeCore*>(element.coreElement.get());
        if (diode && diode->isLED) diode->led = &behaviour;
    });
}

LedType blueLed() {
    LedType led;
    led.color = {0.1f, 0.2f, 1, 1};
    led.diodeName = "blueLed";
    led.minVoltage = 2.5f;
    led.maxVoltage = 3.7f;
    return led;
}

// The bar goes in only once text is non-empty, so an empty piece in the middle survives, as "A",
// "", "B" gives "A||B", while a leading empty piece leaves no trace.
std::string joined(std::initializer_list<std::string> items) {
    std::string text;
    for (const std::string& piece : items) text += (text.empty() ? "" : "|") + piece;
    return text;
}

TEST(Replay, EachKindRecordsASuccessorThatWritesTheSameItem) {
    const std::string wire = item(Draw{block(2, 2), block(6, 2)});
    const std::string resistor = item(AddElement{block(10, 10), ElementType::RESISTOR});
    const std::string led = item(AddElement{block(10, 10), ElementType::LED});
    // The setup places the object that the replayed command acts on; without it the command would
    // find nothing at its point. The Delete at x 4.25 must come back as 4.25, so its point is
    // recorded as given and not moved to a block centre.
    const struct {
        std::string setup;
        std::string replayed;
    } cases[] = {
        {"", wire},
        {"", resistor},
        {wire, item(Delete{Vec3{4.25f, 2.5f, 0}})},
        {wire, item(Move{block(6, 2), block(6, 5)})},
        {resistor, item(Move{block(10, 10), block(14, 12)})},
        {resistor, item(Rotate{block(10, 10), 90})},
        {resistor, item(Rotate{block(10, 10), -90})},
        {resistor, item(UpdateResistance{block(10, 10), 4700})},
        {resistor, item(UpdateLevelId{block(10, 10), "R1"})},
        {led, item(UpdateLED{block(10, 10), blueLed()})},
    };
    for (const auto& c : cases) {
        // A new rig for each case, so no board or history carries over from the one before.
        HandlerRig rig;
        KeptLedType ledBehaviour;
        const engine::Subscription leds = giveLedsBehaviour(rig, ledBehaviour);
        const std::string circuit = c.setup.empty() ? c.replayed : joined({c.setup, c.replayed});
        ASSERT_TRUE(rig.rebuild(circuit));
        // A command the board refused would be missing from the history, so equality with the
        // whole circuit shows that both setup and replay were recorded.
        EXPECT_EQ(rig.handler.serializeCircuit(), circuit);
    }
}

TEST(Replay, RebuildSkipsDamagedItemsAndKeepsOnlyWhatTheBoardRecorded) {
    HandlerRig rig;
    const std::string first = item(Draw{block(2, 2), block(6, 2)});
    const std::string resistor = item(AddElement{block(10, 10), ElementType::RESISTOR});
    const std::string last = item(Draw{block(2, 5), block(2, 9)});
    // Stored off the block centre, as no board records it: the element still lands on the
    // block under that point, and the history holds the move as the board made it.
    const std::string offCentreMove = item(Move{block(10, 10), Vec3{14.7f, 12.2f, 0}});
    // Eight pieces, counted from 1 with the damaged and empty ones included: "FOO" is item 2, the
    // second resistor 4, the empty piece 5 and the 45 degree turn 6. The log lines checked below
    // use these numbers.
    const std::string circuit = joined({first, "FOO#{}", resistor, resistor, "",
                                        R"(ROTATE#{"degrees":45.0})", offCentreMove, last});

    // The skipped items log lines on purpose; they are captured for the checks and kept off
    // stderr, which is switched back on afterwards.
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    // Damaged items do not make the rebuild fail; they are passed over and the ones after them
    // still replay.
    ASSERT_TRUE(rig.rebuild(circuit));
    const auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);

    // The second resistor lands on the first one, so the board refuses it and records nothing.
    EXPECT_EQ(rig.handler.serializeCircuit(),
              joined({first, resistor, item(Move{block(10, 10), block(14, 12)}), last}));
    EXPECT_EQ(rig.board.board().liveWireCount(), 2u);
    EXPECT_EQ(rig.board.elements().elements.size(), 1u);
    EXPECT_FALSE(rig.loading.active());
    // Matches whole lines, so the wording and the item numbers must be exact.
    const auto logged = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(logged("[rebuild] skipped item 2 of 8: names no command: \"FOO\""));
    EXPECT_TRUE(logged(
        "[rebuild] skipped item 6 of 8: cannot be replayed: \"degrees\" is 45, not +90 or -90"));
}

// Copies of a wire stored by older games are left out, with a line in the log for each.
TEST(Replay, RebuildSkipsWiresThatJoinTwoPointsAlreadyJoined) {
    HandlerRig rig;
    const std::string wire = item(Draw{block(2, 2), block(6, 2)});
    const std::string reversed = item(Draw{block(6, 2), block(2, 2)});
    engine::AppLog::setStderr(false);
    engine::AppLog::startCapture();
    // Three items ask for one connection: the first makes the wire, while the copy and the one
    // with swapped ends are each refused, which gives the two log lines counted below.
    ASSERT_TRUE(rig.rebuild(joined({wire, wire, reversed})));
    const auto lines = engine::AppLog::stopCapture();
    engine::AppLog::setStderr(true);

    EXPECT_EQ(rig.handler.serializeCircuit(), wire);
    EXPECT_EQ(rig.board.board().liveWireCount(), 1u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[board] a wire already joins these two points; none added"),
              2);
}

TEST(Replay, RebuildOfTheEmptyStringClearsTheBoardAndHidesTheOverlayAfterTheWait) {
    HandlerRig rig;
    rig.board.drawWire(block(2, 2), block(6, 2));
    // Makes sure there is something to clear, or the empty checks below would prove nothing.
    ASSERT_EQ(rig.handler.commands().size(), 1u);

    rig.handler.buildCircuitDelayed("", 0.25);
    EXPECT_TRUE(rig.loading.active());
    // The history is emptied within the call itself, before the wait has run.
    EXPECT_TRUE(rig.handler.commands().empty());
    // 0.2 of the 0.25 seconds have passed, so the overlay must still show; settle then runs the
    // rest.
    rig.board.scene.advanceSeconds(0.2);
    EXPECT_TRUE(rig.loading.active());
    ASSERT_TRUE(rig.settle());
    EXPECT_FALSE(rig.loading.active());
    EXPECT_EQ(rig.board.board().liveWireCount(), 0u);
    // The nodes at the wire's ends must go as well, not just the wire.
    EXPECT_EQ(rig.board.board().liveNodeCount(), 0u);
    EXPECT_EQ(rig.handler.serializeCircuit(), "");
}

TEST(Replay, ALevelCircuitTellsTheLevelFlowWhenItIsBuilt) {
    HandlerRig rig;
    int built = 0;
    const engine::Subscription counting = rig.handler.levelCircuitBuilt.subscribe([&] { ++built; });
    rig.handler.buildCircuitDelayed(item(Draw{block(2, 2), block(6, 2)}), 0.25);
    ASSERT_TRUE(rig.settle());
    // The plain build of the same circuit must not raise the event; only the fixed level call
    // below does, and once.
    EXPECT_EQ(built, 0);
    rig.handler.buildCircuitDelayedForFixedLevelMode(item(Draw{block(2, 2), block(6, 2)}), 0.25);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(built, 1);
}

}  // namespace
