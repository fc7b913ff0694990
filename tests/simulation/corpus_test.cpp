// The simulation's result on a corpus of random boards, against the result frozen in
// corpus/frozen.txt: the circuits, their kept loops in order, each loop's share and the route its
// electrons run along, and what the player was told.
//
// VOLTWORK_FREEZE_CORPUS=<file> writes the present result there instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "random_boards.h"
#include "simulation_fixture.h"

namespace game {
namespace {

constexpr int kBoards = 800;

struct CorpusBoard : testing::SimulationFixture {
    void TestBody() override {}
};

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// One board's result as text, a line per circuit, loop and message.
std::string describe(std::uint32_t seed) {
    CorpusBoard f;
    f.SetUp();
    testing::buildRandomBoard(f.bench, seed, {5, 12, 3, 3});
    f.handler.simulateStart();
    std::ostringstream out;
    out << "board " << seed << " components " << f.bench.elements().elements.size() << "\n";
    for (const std::string& message : f.messages) out << " message " << message << "\n";
    const auto& circuits = f.handler.circuitHandlers();
    for (std::size_t c = 0; c < circuits.size(); ++c) {
        out << " circuit " << f.handler.circuitBatteryIds()[c] << "\n";
        for (const Path& path : circuits[c]->paths) {
            out << "  loop [";
            for (std::size_t i = 0; i < path.elementPath.size(); ++i)
                out << (i ? "," : "") << path.elementPath[i];
            out << "] share " << number(path.relativePower) << " route";
            for (const engine::Vec3& p : path.positionPath) out << " " << p.x << "," << p.y;
            out << "\n";
        }
    }
    f.TearDown();
    return out.str();
}

std::string corpusText() {
    std::string text;
    for (int seed = 1; seed <= kBoards; ++seed) text += describe(static_cast<std::uint32_t>(seed));
    return text;
}

std::vector<std::string> boardsOf(const std::string& text) {
    std::vector<std::string> boards;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("board ", 0) == 0) boards.emplace_back();
        if (!boards.empty()) boards.back() += line + "\n";
    }
    return boards;
}

TEST(SimulationCorpus, RandomBoardsGiveTheFrozenResult) {
    const std::string now = corpusText();
    if (const char* freeze = std::getenv("VOLTWORK_FREEZE_CORPUS")) {
        std::ofstream(freeze) << now;
        GTEST_SKIP() << "corpus written to " << freeze;
    }
    std::ifstream file(VOLTWORK_CORPUS_FILE);
    ASSERT_TRUE(file) << VOLTWORK_CORPUS_FILE;
    std::stringstream frozen;
    frozen << file.rdbuf();
    const std::vector<std::string> before = boardsOf(frozen.str()), after = boardsOf(now);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

}  // namespace
}  // namespace game
