#include "game/simulation/route_tracer.h"

#include "simulation_fixture.h"

namespace game {
namespace {

struct RouteTracerTest : testing::SimulationFixture {
    // A mesh of n × n nodes six blocks apart, each joined to its right and upper neighbours by a
    // resistor, with a battery from the lower-left node to the upper-right one: every net is
    // passed by routes that enter and leave it at different terminals.
    void buildGrid(int n) {
        const int x0 = 6, y0 = 8;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const int x = x0 + 6 * i, y = y0 + 6 * j;
                if (i + 1 < n) {
                    place(ElementType::RESISTOR, x + 3, y);
                    wire(x, y, x + 2, y);
                    wire(x + 4, y, x + 6, y);
                }
                if (j + 1 < n) {
                    place(ElementType::RESISTOR, x, y + 3);
                    wire(x, y, x, y + 1);
                    wire(x, y + 1, x - 1, y + 1);
                    wire(x - 1, y + 1, x - 1, y + 3);
                    wire(x + 1, y + 3, x + 1, y + 5);
                    wire(x + 1, y + 5, x, y + 5);
                    wire(x, y + 5, x, y + 6);
                }
            }
        }
        const int top = y0 + 6 * (n - 1) + 2, right = x0 + 6 * (n - 1) + 2;
        place(ElementType::BATTERY_9V, x0, 2);
        wire(x0 + 1, 2, x0 + 1, 4);
        wire(x0 + 1, 4, x0 - 3, 4);
        wire(x0 - 3, 4, x0 - 3, y0);
        wire(x0 - 3, y0, x0, y0);
        wire(x0 - 1, 2, x0 - 1, 0);
        wire(x0 - 1, 0, right, 0);
        wire(right, 0, right, top);
        wire(right, top, right - 2, top);
        wire(right - 2, top, right - 2, y0 + 6 * (n - 1));
    }
};

void expectSameRoutes(const PathList& traced, const PathList& expected) {
    ASSERT_EQ(traced.size(), expected.size());
    for (std::size_t r = 0; r < traced.size(); ++r) {
        EXPECT_EQ(traced[r].idPath, expected[r].idPath) << "route " << r;
        EXPECT_EQ(traced[r].initIdPath, expected[r].initIdPath) << "route " << r;
        EXPECT_EQ(traced[r].elementPath, expected[r].elementPath) << "route " << r;
        EXPECT_EQ(traced[r].elementEntries, expected[r].elementEntries) << "route " << r;
    }
}

// A tracer keeps the searches of the nets it has been through; one that traces a circuit again,
// when every search is kept and many were taken over by others since, lays the same routes.
TEST_F(RouteTracerTest, TracingAgainWithKeptSearchesLaysTheSameRoutes) {
    buildGrid(4);
    handler.simulateStart();
    ASSERT_EQ(handler.circuits().size(), 1u);
    const SolvedCircuit& circuit = handler.circuits().front();
    ASSERT_GT(circuit.paths.size(), 4u);
    RouteTracer tracer(bench.board());
    expectSameRoutes(tracer.trace(circuit.solve), circuit.paths);
    expectSameRoutes(tracer.trace(circuit.solve), circuit.paths);
}

}  // namespace
}  // namespace game
