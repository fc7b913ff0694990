/*
 * Keeps a circuit's entities in the order they were added, with an index from name to position.
 */
#include "game/solver/solver_circuit.h"

namespace game {

const std::string& entityName(const SolverEntity& entity) {
    return std::visit([](const auto& e) -> const std::string& { return e.name; }, entity);
}

DiodeModel& DiodeModel::set(std::string parameter, double value) {
    parameters.emplace_back(std::move(parameter), value);
    return *this;
}

void SolverCircuit::add(SolverEntity entity) {
    // Must come before the push: size() is still the new entity's position, and its name is not
    // yet moved away.
    byName_.try_emplace(entityName(entity), entities_.size());
    entities_.push_back(std::move(entity));
}

void SolverCircuit::add(DiodeModel model) {
    models_.push_back(std::move(model));
}

void SolverCircuit::reserve(std::size_t entities) {
    entities_.reserve(entities);
    byName_.reserve(entities);
}

const SolverEntity* SolverCircuit::find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    // The pointer holds only until an add makes the vector grow.
    return found == byName_.end() ? nullptr : &entities_[found->second];
}

}  // namespace game
