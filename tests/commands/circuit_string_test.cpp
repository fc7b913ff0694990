/*
 * Checks the text form of board edits in both directions: commands written out as one string, and
 * the pieces of such a string read back as commands. writeCircuitString joins items of the form
 * NAME#{json} with "|", splitCircuitString cuts them apart again, and readCircuitItem turns one
 * piece into either a command or a problem text. The writing tests compare exact strings, so a
 * change in key order, number format or escaping fails here. The tests share no state and can run
 * in any order.
 */
#include "game/commands/circuit_string.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/commands/command.h"

namespace {

using engine::Vec3;
using namespace game;

using Commands = std::vector<Command>;

LedType greenLed() {
    LedType led;
    led.color = {0, 1, 0.25f, 1};
    led.diodeName = "greenLed";
    led.button = 3;  // a menu button must never reach the string
    // Neither 1.9 nor 3.2 has an exact float form, so the expected "1.9" and "3.2" also show that
    // the writer prints short decimals, not the longer expansion of the stored float (about
    // 1.89999998).
    led.minVoltage = 1.9f;
    led.maxVoltage = 3.2f;
    return led;
}

TEST(CircuitString, AWireAndAResistorGiveTheStoredExampleByteForByte) {
    const Commands commands = {Draw{Vec3{1.5f, -2.5f, 0}, Vec3{4.5f, -2.5f, 0}},
                               AddElement{Vec3{1.5f, 0.5f, 0}, ElementType::RESISTOR}};
    // The two raw literals join into one string: a "|" stands between the items and none follows
    // the last. Whole numbers keep their ".0", while enum values are written as plain integers.
    EXPECT_EQ(
        writeCircuitString(commands),
        R"(DRAW#{"commandType":0,"startPosition":{"x":1.5,"y":-2.5,"z":0.0},"endPosition":{"x":4.5,"y":-2.5,"z":0.0}}|)"
        R"(ADD_ELEMENT#{"commandType":2,"elemPosition":{"x":1.5,"y":0.5,"z":0.0},"elementType":4})");
    // No commands give an empty string, with no stray separator.
    EXPECT_EQ(writeCircuitString(Commands{}), "");
}

// Each kind with its keys in stored order; reading the item and writing it again gives it back.
TEST(CircuitString, EachKindWritesItsKeysInStoredOrderAndReadsBackToTheSameItem) {
    const Vec3 p{3.5f, 7.5f, 0};
    // Key order differs by kind and has to be kept: DRAW writes startPosition first, MOVE writes
    // endPosition first. The UPDATE_LED item holds instanceID 0 although greenLed sets button to
    // 3.
    const struct {
        Command command;
        const char* item;
    } cases[] = {
        {Draw{p, Vec3{0.1f, -90, 0}},
         R"(DRAW#{"commandType":0,"startPosition":{"x":3.5,"y":7.5,"z":0.0},"endPosition":{"x":0.1,"y":-90.0,"z":0.0}})"},
        {Delete{Vec3{3.25f, 7.125f, 0}},
         R"(DELETE#{"commandType":1,"deletePosition":{"x":3.25,"y":7.125,"z":0.0}})"},
        {AddElement{p, ElementType::SLIDE_SWITCH},
         R"(ADD_ELEMENT#{"commandType":2,"elemPosition":{"x":3.5,"y":7.5,"z":0.0},"elementType":9})"},
        {Move{p, Vec3{5.5f, 7.5f, 0}},
         R"(MOVE#{"commandType":3,"endPosition":{"x":5.5,"y":7.5,"z":0.0},"startPosition":{"x":3.5,"y":7.5,"z":0.0}})"},
        {Rotate{p, -90.0f},
         R"(ROTATE#{"commandType":5,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"degrees":-90.0})"},
        {UpdateResistance{p, 4700.0f},
         R"(UPDATE_RESISTANCE#{"commandType":6,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"value":4700.0})"},
        {UpdateLED{p, greenLed()},
         R"(UPDATE_LED#{"commandType":7,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"ledType":{"color":{"r":0.0,"g":1.0,"b":0.25,"a":1.0},"diodeName":"greenLed","button":{"instanceID":0},"minVoltage":1.9,"maxVoltage":3.2}})"},
        {UpdateLevelId{p, "r1 \"big\" é"},
         R"(UPDATE_LEVEL_ID#{"commandType":8,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"id":"r1 \"big\" é"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(circuitItem(c.command), c.item);
        const CircuitItemRead read = readCircuitItem(c.item);
        // An ASSERT, because the lines below dereference the optional command.
        ASSERT_TRUE(read.command) << c.item << ": " << read.problem;
        EXPECT_EQ(commandTypeOf(*read.command), commandTypeOf(c.command));
        // Compares the text again instead of the command's fields: the LED's button is lost in
        // writing, so the command read back need not equal the original, but its text must.
        EXPECT_EQ(circuitItem(*read.command), c.item);
    }
}

// The separators inside a text field are escaped, so the string splits where it should and
// every other character stays as it was.
TEST(CircuitString, SeparatorsInsideTextSurviveARoundTrip) {
    const Vec3 p{3.5f, 7.5f, 0};
    const Commands commands = {UpdateLevelId{p, "a|b#c"}, Delete{p}};
    const std::string text = writeCircuitString(commands);
    EXPECT_EQ(
        text,
        R"(UPDATE_LEVEL_ID#{"commandType":8,"elementPosition":{"x":3.5,"y":7.5,"z":0.0},"id":"a\u007cb\u0023c"}|)"
        R"(DELETE#{"commandType":1,"deletePosition":{"x":3.5,"y":7.5,"z":0.0}})");
    // Had the "|" inside the id been written bare, this split would give three pieces instead of
    // two.
    const auto pieces = splitCircuitString(text);
    ASSERT_EQ(pieces.size(), 2u);
    const CircuitItemRead read = readCircuitItem(pieces[0]);
    ASSERT_TRUE(read.command) << read.problem;
    EXPECT_EQ(std::get<UpdateLevelId>(*read.command).id, "a|b#c");
    EXPECT_EQ(circuitItem(*read.command), pieces[0]);
}

TEST(CircuitString, ReadingAcceptsAnyKeyOrderAndNumberFormAndIgnoresUnknownKeys) {
    // The numbers are written in unusual forms: 15E-1 is 1.5 and -0.25e1 is -2.5. endPosition has
    // no z, which therefore stays 0.
    const CircuitItemRead move =
        readCircuitItem(R"(MOVE#{"startPosition":{"z":0,"y":15E-1,"x":2},"extra":[1,{"a":null}],)"
                        R"("endPosition":{"y":-0.25e1,"x":4.50},"commandType":3})");
    ASSERT_TRUE(move.command) << move.problem;
    const auto& m = std::get<Move>(*move.command);
    EXPECT_EQ(m.startPosition, (Vec3{2, 1.5f, 0}));
    EXPECT_EQ(m.endPosition, (Vec3{4.5f, -2.5f, 0}));

    // 7.0 counts as a whole number and is taken as kind 7, the LED; 4.5 is refused further down.
    const CircuitItemRead add = readCircuitItem(R"(ADD_ELEMENT#{"elementType":7.0})");
    ASSERT_TRUE(add.command) << add.problem;
    const auto& a = std::get<AddElement>(*add.command);
    EXPECT_EQ(a.elementType, ElementType::LED);
    EXPECT_EQ(a.elemPosition, (Vec3{}));  // missing fields stay zero
}

TEST(CircuitString, TheNameBeforeTheHashPicksTheClass) {
    // The commandType of 0 belongs to DRAW, yet the name DELETE wins, and writing the command
    // again puts the matching 1 in its place.
    const CircuitItemRead read =
        readCircuitItem(R"(DELETE#{"commandType":0,"deletePosition":{"x":1.0,"y":2.0,"z":0.0}})");
    ASSERT_TRUE(read.command);
    EXPECT_EQ(commandTypeOf(*read.command), CommandType::DELETE);
    EXPECT_EQ(std::get<Delete>(*read.command).deletePosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(circuitItem(*read.command),
              R"(DELETE#{"commandType":1,"deletePosition":{"x":1.0,"y":2.0,"z":0.0}})");
}

TEST(CircuitString, EmptyPiecesAreKeptWhenSplittingAndSkippedSilentlyWhenRead) {
    EXPECT_EQ(splitCircuitString(""), (std::vector<std::string_view>{""}));
    // Splitting gives one piece more than there are separators: three bars here make four pieces,
    // the last one empty. Keeping the empty ones lets a piece's index serve as its place in the
    // stored string.
    EXPECT_EQ(splitCircuitString("A||B|"), (std::vector<std::string_view>{"A", "", "B", ""}));
    for (const char* piece : {"", "#", "#{}"}) {
        const CircuitItemRead read = readCircuitItem(piece);
        EXPECT_FALSE(read.command) << piece;
        // No command together with an empty problem marks a blank piece, which a caller can tell
        // from a damaged one by the missing reason.
        EXPECT_EQ(read.problem, "") << piece;
    }
}

TEST(CircuitString, DamagedItemsAreRefusedWithTheReason) {
    // Each problem is only a fragment that the message must contain. Names are case-sensitive, so
    // "draw" is unknown. 1e39 would fit a double but exceeds the largest float, about 3.4e38, and
    // the twenty-digit elementType exceeds 64 bits. ROTATE without degrees is refused too, since
    // the value left in place is no quarter turn.
    const struct {
        const char* item;
        const char* problem;
    } cases[] = {
        {R"(VALUE#{"commandType":4})", "VALUE"},
        {R"(draw#{"commandType":0})", "names no command"},
        {R"(SPLIT#{})", "names no command"},
        {R"(DRAW{"commandType":0})", "no \"#\""},
        {R"(DRAW#{"commandType":0,)", "does not parse"},
        {R"(DRAW#[1,2])", "not an object"},
        {R"(DRAW#{"startPosition":"here"})", "\"startPosition\" is not an object"},
        {R"(DRAW#{"startPosition":{"x":"1"}})", "\"x\" is not a number"},
        {R"(DRAW#{"endPosition":{"x":1e39}})", "number overflow"},
        {R"(ADD_ELEMENT#{"elementType":10})", "10 is not a component kind"},
        {R"(ADD_ELEMENT#{"elementType":-1})", "-1 is not a component kind"},
        {R"(ADD_ELEMENT#{"elementType":4.5})", "not a whole number"},
        {R"(ADD_ELEMENT#{"elementType":99999999999999999999})", "\"elementType\""},
        {R"(ROTATE#{"degrees":45.0})", "not +90 or -90"},
        {R"(ROTATE#{})", "not +90 or -90"},
        {R"(UPDATE_RESISTANCE#{"value":-1.0})", "not a finite resistance"},
        {R"(UPDATE_RESISTANCE#{"value":1e40})", "number overflow"},
        {R"(UPDATE_LED#{"ledType":{"diodeName":"purpleLed"}})", "unknown diode model"},
        {R"(UPDATE_LED#{"ledType":{"diodeName":"redLed","maxVoltage":-1e39}})", "number overflow"},
        {R"(UPDATE_LEVEL_ID#{"id":"a#b"})", "does not parse"},
        {R"(UPDATE_LEVEL_ID#{"id":7})", "\"id\" is not a string"},
    };
    for (const auto& c : cases) {
        const CircuitItemRead read = readCircuitItem(c.item);
        EXPECT_FALSE(read.command) << c.item;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.item << ": " << read.problem;
    }
}

TEST(CircuitString, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
    // The brackets balance, so this is well-formed JSON with an array at the top, and it is
    // refused for not being an object. A reader that recursed once per level would go 200,000
    // calls deep.
    const std::string item = "DRAW#" + std::string(200000, '[') + std::string(200000, ']');
    const CircuitItemRead read = readCircuitItem(item);
    EXPECT_FALSE(read.command);
    EXPECT_NE(read.problem.find("not an object"), std::string::npos);
}

TEST(CircuitString, StringsFromOutsideAreBoundedInBytesAndItems) {
    // Builds count items with count - 1 bars between them; the loop starts at 1 because the first
    // item is already there.
    const auto items = [](std::size_t count) {
        std::string text = "DRAW#{}";
        for (std::size_t i = 1; i < count; ++i) text += "|DRAW#{}";
        return text;
    };
    // Both limits are inclusive: nullopt means no problem, so exactly 8000 items pass and 8001 do
    // not.
    EXPECT_EQ(circuitSizeProblem(items(kMaxCircuitItems)), std::nullopt);
    EXPECT_EQ(circuitSizeProblem(items(kMaxCircuitItems + 1)),
              "the circuit has 8001 items; at most 8000 are read");
    // Spaces hold no "|", so this text is a single piece and only the byte limit can refuse it.
    EXPECT_EQ(circuitSizeProblem(std::string(kMaxCircuitBytes, ' ')), std::nullopt);
    EXPECT_EQ(circuitSizeProblem(std::string(kMaxCircuitBytes + 1, ' ')),
              "the circuit is larger than 16 MB");
}

}  // namespace
