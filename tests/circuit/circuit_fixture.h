/*
 * Builds small circuits from cores placed on numbered nets and solves them through solveCircuit,
 * with ngspice unless useSolver names another solver. add() makes each core and files it as a
 * battery or as a part; battery() and resistor() go through it and then set the value. solve()
 * hands both lists to the solver, and part() and routeIds() read its result by element id. The
 * fixture owns the cores, so references from add() and the core pointers in a result hold only
 * while it lives.
 */
#pragma once
// Components on numbered nets, without a board: each core's terminals are node handles whose
// index is the net id.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "game/circuit/circuit_solve.h"
#include "game/cores/core_factory.h"
#include "game/cores/diode_core.h"
#include "game/cores/resistor_core.h"
#include "game/solver/ngspice_solver.h"

namespace game::testing {

// A fan's limit without its drawing.
struct RatedFan : FanBehaviour {
    float watts = 3;
    void react(float, float) override {}
    float powerLimit() const override { return watts; }
    void stopRotation() override {}
    void activateDamagedSprite(bool) override {}
};

class CircuitFixture {
  public:
    CoreElement& add(ElementType type, int elementId, std::vector<std::uint32_t> nets) {
        // The owner has to be stored first, because the core is made with a reference to it.
        owners_.push_back(Owner{elementId});
        std::vector<NodeHandle> terminals;
        for (std::uint32_t net : nets) terminals.push_back(NodeHandle{net, 1});
        cores_.push_back(makeCoreElement(type, terminals, owners_.back(), nets_));
        CoreElement& core = *cores_.back();
        // All fans of a fixture share one behaviour and so one power limit. The cast to a
        // reference throws if the core is not a ResistorCore.
        if (type == ElementType::FAN_9V) dynamic_cast<ResistorCore&>(core).fan = &fan_;
        if (auto* battery = dynamic_cast<DCVoltageSourceCore*>(&core)) {
            batteries_.push_back(battery);
        } else {
            parts_.push_back(&core);
        }
        return core;
    }

    DCVoltageSourceCore& battery(int elementId, std::uint32_t positive, std::uint32_t negative,
                                 double volts) {
        // The order of the nets matters: the positive side is the first terminal.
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

    // Every battery and part added, solved as one circuit.
    CircuitSolve solve() { return solveCircuit(batteries_, parts_, *solver_); }
    // The solver is borrowed, so it must outlive each later solve().
    void useSolver(Solver& solver) { solver_ = &solver; }

    // The part of the solve with the element id.
    const PartSolve& part(const CircuitSolve& solve, int elementId) const {
        for (const PartSolve& p : solve.parts) {
            if (p.core->getElementId() == elementId) return p;
        }
        ADD_FAILURE() << "no part " << elementId;
        // ADD_FAILURE records the failure but does not leave the function, so some part must still
        // be returned; this needs a solve with at least one.
        return solve.parts.front();
    }
    // The element ids along each route, the route's own battery last.
    static std::vector<std::vector<int>> routeIds(const CircuitSolve& solve) {
        std::vector<std::vector<int>> out;
        for (const CurrentRoute& route : solve.routes) {
            std::vector<int>& ids = out.emplace_back();
            // Branches and the battery are indexes into solve.parts, not element ids. Battery 100
            // driving resistors 101 and 102 in series gives {101, 102, 100}.
            for (std::size_t b : route.branches) ids.push_back(solve.parts[b].core->getElementId());
            ids.push_back(solve.parts[route.battery].core->getElementId());
        }
        return out;
    }

  private:
    struct Owner : CoreOwner {
        explicit Owner(int elementId) : id(elementId) {}
        int id;
        int elementId() const override { return id; }
        bool isDualNode() const override { return true; }
        void setValueText(const std::string&) override {}
    };
    struct Nets : NetIds {
        int nodeIdOf(NodeHandle node) const override {
            return node ? static_cast<int>(node.index) : 0;
        }
    };

    Nets nets_;
    // A deque keeps references to its elements valid when more are added at the end; a vector
    // could move the owners as it grows.
    std::deque<Owner> owners_;
    RatedFan fan_;
    // Each core has its own allocation, so the plain pointers in the two lists below stay valid
    // when this vector grows.
    std::vector<std::unique_ptr<CoreElement>> cores_;
    std::vector<DCVoltageSourceCore*> batteries_;
    std::vector<CoreElement*> parts_;
    NgspiceSolver ngspice_;
    Solver* solver_ = &ngspice_;
};

}  // namespace game::testing
