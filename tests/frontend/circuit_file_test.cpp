/*
 * Checks how circuit text is judged and how a circuit file is read. checkCircuitText() counts the
 * commands that can be replayed and the damaged pieces, and describeProblems() turns that result
 * into a message for the player. readCircuitFile() gives back the text or an error. The files live
 * in a temporary folder named after the process, so runs at the same time do not disturb each
 * other.
 */
#include "frontend/circuit_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/save/file_io.h"

namespace frontend {
namespace {

// One command is a name, a # and its JSON; a | separates commands in a circuit.
constexpr const char* kBattery =
    R"(ADD_ELEMENT#{"commandType":2,"elemPosition":{"x":21.5,"y":188.5,"z":0.0},"elementType":1})";
constexpr const char* kWire =
    R"(DRAW#{"commandType":0,"startPosition":{"x":22.5,"y":188.5,"z":0.0},"endPosition":{"x":22.5,"y":191.5,"z":0.0}})";

TEST(CircuitFile, CountsWhatWillReplayAndWhatWillBeLeftOut) {
    struct Case {
        std::string text;
        int commands, damaged;
        bool nothingReadable;
    };
    const std::string good = std::string(kBattery) + "|" + kWire;
    // A damaged piece does not spoil its neighbours: two good commands and a broken one count as 2
    // and 1. Text counts as unreadable when it has damage and no command at all.
    const std::vector<Case> cases = {
        {good, 2, 0, false},
        {good + "|DRAW#{not json}", 2, 1, false},
        {"Some notes, not a circuit", 0, 1, true},
        {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        const CircuitFileCheck check = checkCircuitText(c.text);
        EXPECT_EQ(check.commands, c.commands) << c.text;
        EXPECT_EQ(check.damaged, c.damaged) << c.text;
        EXPECT_EQ(check.nothingReadable(), c.nothingReadable) << c.text;
        // There is a message exactly when something is damaged.
        EXPECT_EQ(describeProblems(check, "c.txt").empty(), c.damaged == 0) << c.text;
    }
    EXPECT_EQ(describeProblems(checkCircuitText("nonsense"), "notes.md"),
              "notes.md is not a circuit the game can read");
}

TEST(CircuitFile, ReadsTheStringWithoutItsLineEndAndRefusesWhatIsNotAFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("voltwork-circuit-file-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "circuit.txt";
    // Binary mode writes the two line-end characters unchanged on every platform; the reader has
    // to remove both.
    std::ofstream(file, std::ios::binary) << kBattery << "\r\n";

    const CircuitFileRead read = readCircuitFile(file);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, kBattery);
    // A folder exists but cannot be read as a file, so it must be refused with the same message as
    // a missing path.
    for (const auto& path : {dir, dir / "missing.txt"}) {
        const CircuitFileRead refused = readCircuitFile(path);
        EXPECT_NE(refused.error.find("cannot read the circuit file"), std::string::npos) << path;
        EXPECT_EQ(refused.text, "");
    }
    // Past the size limit a file is refused before it fills the memory.
    const auto huge = dir / "huge.txt";
    std::ofstream(huge, std::ios::binary).put('x');
    // Stretches the one-byte file to a single byte over the limit, the smallest size that must be
    // refused, without the test having to write all that data.
    std::filesystem::resize_file(huge, game::maxReadBytes + 1);
    EXPECT_NE(readCircuitFile(huge).error.find("is larger than 64 MB"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend
