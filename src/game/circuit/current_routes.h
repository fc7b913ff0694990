#pragma once
// The routes electrons run along, taken from a solved circuit's currents: the branch currents
// split into closed routes, each from a battery's + terminal round to its − terminal, whose
// currents add up to every branch's current. Nothing is searched before the solve, and a route
// exists only where current really flows, in the way it flows.
#include <cstddef>
#include <vector>

namespace game {

// One part as the solve saw it: the current flows through it from fromNet to toNet.
struct Branch {
    int fromNet = 0;
    int toNet = 0;
    double amps = 0;  // a magnitude
    // A battery that drives: its current runs through it from its − net to its + net.
    bool battery = false;
};

struct CurrentRoute {
    // Indexes into the branches, in the order the current passes them, from the + net of the
    // route's battery to its − net; the battery itself is not listed.
    std::vector<std::size_t> branches;
    std::size_t battery = 0;
    double amps = 0;
};

// Branches carrying less than `leastAmps` carry no route. Each route closes through at least one
// battery; where it passes several, the earliest branch in the list is its own.
std::vector<CurrentRoute> currentRoutes(const std::vector<Branch>& branches, double leastAmps);

}  // namespace game
