// The simulation's result on a corpus of random boards, against the golden result in
// corpus/frozen.txt: the circuits solved, each route of their current in order with its share and
// the board points its electrons run along, and what the player was told. Any difference is a
// change of behaviour: look at it, and if it is meant, freeze the corpus again.
//
// VOLTWORK_FREEZE_CORPUS=<file> writes the present result there instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/simulation/testing/random_boards.h"
#include "simulation_fixture.h"

namespace game {
namespace {

constexpr int kBoards = 800;

std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

struct CorpusBoard : testing::SimulationFixture {
    void TestBody() override {}

    std::string result(std::uint32_t seed) {
        std::ostringstream out;
        out << "board " << seed << " components " << bench.elements().elements.size() << "\n";
        for (const std::string& message : messages) {
            std::istringstream lines(message);
            for (std::string line; std::getline(lines, line);) out << " message " << line << "\n";
        }
        for (const SolvedCircuit& circuit : handler.circuits()) {
            out << " circuit " << circuit.solve.ownerId() << "\n";
            for (const Path& path : circuit.paths) {
                out << "  loop [";
                for (std::size_t i = 0; i < path.elementPath.size(); ++i)
                    out << (i ? "," : "") << path.elementPath[i];
                out << "] share " << number(path.relativePower) << " route";
                for (const engine::Vec3& p : path.positionPath) out << " " << p.x << "," << p.y;
                out << "\n";
            }
        }
        return out.str();
    }
};

// Splits a corpus text into its boards' texts.
std::vector<std::string> boards(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("board ", 0) == 0) out.emplace_back();
        if (!out.empty()) out.back() += line + "\n";
    }
    return out;
}

TEST(SimulationCorpus, RandomBoardsGiveTheFrozenResult) {
    const char* freeze = std::getenv("VOLTWORK_FREEZE_CORPUS");
    std::vector<std::string> frozen;
    if (!freeze) {
        std::ifstream file(VOLTWORK_CORPUS_FILE);
        ASSERT_TRUE(file) << VOLTWORK_CORPUS_FILE;
        std::ostringstream text;
        text << file.rdbuf();
        frozen = boards(text.str());
        ASSERT_EQ(frozen.size(), static_cast<std::size_t>(kBoards));
    }
    std::ostringstream fresh;
    int differing = 0;
    for (std::uint32_t seed = 1; seed <= kBoards; ++seed) {
        CorpusBoard f;
        f.SetUp();
        testing::buildRandomBoard(f.bench, seed, {5, 12, 3, 3});
        f.handler.simulateStart();
        const std::string now = f.result(seed);
        fresh << now;
        if (!freeze && now != frozen[seed - 1] && ++differing <= 5)
            ADD_FAILURE() << "frozen:\n" << frozen[seed - 1] << "now:\n" << now;
        f.TearDown();
    }
    if (freeze) {
        std::ofstream(freeze) << fresh.str();
        GTEST_SKIP() << "corpus written to " << freeze;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace game
