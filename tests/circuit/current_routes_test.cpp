#include "game/circuit/current_routes.h"

#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

// What every route of the decomposition carries through each branch.
std::map<std::size_t, double> carried(const std::vector<CurrentRoute>& routes) {
    std::map<std::size_t, double> sum;
    for (const CurrentRoute& route : routes) {
        for (std::size_t b : route.branches) sum[b] += route.amps;
        sum[route.battery] += route.amps;
    }
    return sum;
}

// Each route is a chain from its battery's + net round to its − net.
void expectChains(const std::vector<Branch>& branches, const std::vector<CurrentRoute>& routes) {
    for (const CurrentRoute& route : routes) {
        int at = branches[route.battery].toNet;
        for (std::size_t b : route.branches) {
            EXPECT_EQ(branches[b].fromNet, at);
            at = branches[b].toNet;
        }
        EXPECT_EQ(at, branches[route.battery].fromNet);
    }
}

TEST(CurrentRoutes, TwoBatteriesInParallelShareTheLoadAndEachKeepsItsOwnRoutes) {
    // Batteries 0 and 1 from net 9 up to net 1, a load 2 back down, a second load 3 too.
    const std::vector<Branch> branches = {
        {9, 1, 0.6, true}, {9, 1, 0.4, true}, {1, 9, 0.7, false}, {1, 9, 0.3, false}};
    const auto routes = currentRoutes(branches, 1e-6);
    expectChains(branches, routes);
    const auto sum = carried(routes);
    for (std::size_t b = 0; b < branches.size(); ++b)
        EXPECT_NEAR(sum.at(b), branches[b].amps, 1e-12);
}

TEST(CurrentRoutes, RoundingAndIdleBranchesLeaveNoStrayRoute) {
    // Net 2 takes in a hair more than it gives out; the branch 4 idles below the threshold.
    const std::vector<Branch> branches = {{9, 1, 0.1, true},
                                          {1, 2, 0.1 + 1e-12, false},
                                          {2, 9, 0.1, false},
                                          {1, 3, 1e-9, false},
                                          {3, 9, 1e-9, false}};
    const auto routes = currentRoutes(branches, 1e-6);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].branches, (std::vector<std::size_t>{1, 2}));
    EXPECT_NEAR(routes[0].amps, 0.1, 1e-12);
    // A battery with nothing to drive and no battery at all give nothing.
    EXPECT_TRUE(currentRoutes({{9, 1, 0.1, true}}, 1e-6).empty());
    EXPECT_TRUE(currentRoutes({{1, 2, 0.1, false}, {2, 1, 0.1, false}}, 1e-6).empty());
}

}  // namespace
}  // namespace game
