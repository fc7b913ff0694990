/*
 * Builds circuits out of bare cores and passes them to a CircuitHandler, which solves them with
 * ngspice. A test adds its parts, describes each route by element ids through loop, then calls
 * solve with the battery and those routes. The battery the routes start from must be the first
 * part added, because loop takes the front of the part list as its source. The fixture owns the
 * cores and everything they are built on, so references returned by the add methods last only as
 * long as the fixture.
 */
#pragma once
// Components on numbered nets, without a board: each core's terminals are node handles whose
// index is the net id, and loops are given by their element ids.
#include <deque>
#include <memory>
#include <vector>

#include "game/circuit/circuit_handler.h"
#include "game/cores/core_factory.h"
#include "game/cores/diode_core.h"
#include "game/solver/ngspice_solver.h"

namespace game::testing {

// An LED behaviour that only counts the core's calls; the core judges its own window.
struct WindowLed : LedBehaviour {
    // Must be set before refreshLED runs, which dereferences it and throws std::bad_cast if the
    // core is not a DiodeCore.
    const CoreElement* core = nullptr;
    int refreshes = 0;

    void updateParams(const LedType&) override {}
    bool refreshLED() override {
        ++refreshes;
        return dynamic_cast<const DiodeCore&>(*core).insideLedWindow();
    }
    void resetAnimation() override {}
};

class CircuitFixture {
  public:
    CoreElement& add(ElementType type, int elementId, std::vector<std::uint32_t> nets) {
        owners_.push_back(Owner{elementId});
        std::vector<NodeHandle> terminals;
        // The net number becomes the handle's index, and Nets::nodeIdOf turns it back into the
        // same number.
        for (std::uint32_t net : nets) terminals.push_back(NodeHandle{net, 1});
        cores_.push_back(makeCoreElement(type, terminals, owners_.back(), nets_));
        CoreElement& core = *cores_.back();
        if (type == ElementType::LED) {
            leds_.push_back(WindowLed{});
            leds_.back().core = &core;
            dynamic_cast<DiodeCore&>(core).led = &leds_.back();
        }
        all_.push_back(&core);
        return core;
    }

    DCVoltageSourceCore& battery(int elementId, std::uint32_t positive, std::uint32_t negative,
                                 double volts) {
        auto& core = dynamic_cast<DCVoltageSourceCore&>(
            add(ElementType::BATTERY_9V, elementId, {positive, negative}));
        core.nominalVoltage = volts;
        return core;
    }

    CoreElement& resistor(int elementId, std::uint32_t a, std::uint32_t b, float ohms) {
        CoreElement& core = add(ElementType::RESISTOR, elementId, {a, b});
        core.setResistance(0, 0, ohms);
        return core;
    }

    // The loop from the first battery's positive net through the given components in order,
    // each entered on the net the route has reached and left by its other terminal, back to
    // that battery's negative net.
    Path loop(std::vector<std::int32_t> elements) const {
        const CoreElement& battery = *all_.front();
        Path path;
        path.idPath = {battery.netIdOf(battery.getPositiveNode())};
        for (std::int32_t id : elements) {
            int exit = path.idPath.back();
            for (const CoreElement* core : all_) {
                if (core->getElementId() != id) continue;
                const auto [first, second] = core->entityTerminals();
                // A part between nets 1 and 2 entered on 1 is left on 2, and entered on 2 is left
                // on 1. An id that matches no part leaves exit on the net already reached, so that
                // net is repeated.
                exit = core->netIdOf(first) == path.idPath.back() ? core->netIdOf(second)
                                                                  : core->netIdOf(first);
            }
            // Stores the index of the entry net, so it must run before the exit net is pushed.
            // Resistors 1-2 and 2-9 give idPath {1, 2, 9} and entries {0, 1}.
            path.elementEntries.push_back(static_cast<std::int32_t>(path.idPath.size()) - 1);
            path.idPath.push_back(exit);
        }
        const int negative = battery.netIdOf(battery.getNegativeNode());
        // A route that already ended on the negative net must not list it twice.
        if (path.idPath.back() != negative) path.idPath.push_back(negative);
        for (std::size_t i = 0; i < path.idPath.size(); ++i) {
            // Each point gets its own number from 1 and its own cell along x, even where two
            // points share a net: three points get 1, 2, 3 at x 0.5, 1.5, 2.5.
            path.initIdPath.push_back(static_cast<std::int32_t>(i + 1));
            path.positionPath.push_back({static_cast<float>(i) + 0.5f, 0.5f, 0});
        }
        // Moved only now, since the loop above still reads elements.
        path.elementPath = std::move(elements);
        return path;
    }

    std::unique_ptr<CircuitHandler> solve(DCVoltageSourceCore& battery, PathList loops) {
        return std::make_unique<CircuitHandler>(true, battery, std::move(loops), all_, solver_);
    }

    const std::vector<CoreElement*>& all() const { return all_; }
    Solver& solver() { return solver_; }

  private:
    struct Owner : CoreOwner {
        explicit Owner(int elementId) : id(elementId) {}
        int id;
        int elementId() const override { return id; }
        bool isDualNode() const override { return true; }
        void setValueText(const std::string&) override {}
    };
    struct Nets : NetIds {
        // A null handle gives 0, so tests number their nets from 1 to keep the two apart.
        int nodeIdOf(NodeHandle node) const override {
            return node ? static_cast<int>(node.index) : 0;
        }
    };

    // Members are destroyed in reverse order, so the cores go before the LEDs, owners and nets
    // they were given.
    Nets nets_;
    // A deque keeps its elements in place on push_back. With a vector, adding another part could
    // leave earlier addresses dangling.
    std::deque<Owner> owners_;
    std::deque<WindowLed> leds_;
    std::vector<std::unique_ptr<CoreElement>> cores_;
    std::vector<CoreElement*> all_;
    NgspiceSolver solver_;
};

}  // namespace game::testing
