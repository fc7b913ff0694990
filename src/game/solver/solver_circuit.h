#pragma once
// A circuit as the solver sees it: named entities between named nodes, and diode models by
// name. Node "0" is ground; every other node name is free text chosen by the caller.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace game {

struct VoltageSourceEntity {
    std::string name;
    std::string positiveNode;
    std::string negativeNode;
    double volts = 0;
};

struct ResistorEntity {
    std::string name;
    std::string nodeA;
    std::string nodeB;
    double ohms = 0;
};

struct DiodeEntity {
    std::string name;
    std::string anode;
    std::string cathode;
    std::string model;
};

using SolverEntity = std::variant<VoltageSourceEntity, ResistorEntity, DiodeEntity>;

const std::string& entityName(const SolverEntity& entity);

struct DiodeModel {
    std::string name;
    // In the order they were set; a later value of the same parameter wins.
    std::vector<std::pair<std::string, double>> parameters;

    DiodeModel& set(std::string parameter, double value);
};

class SolverCircuit {
  public:
    void add(SolverEntity entity);
    void add(DiodeModel model);
    // Room for this many entities, so adding them moves none.
    void reserve(std::size_t entities);

    // Diode models count as entities, as they do for whoever reads the circuit's size.
    std::size_t entityCount() const { return entities_.size() + models_.size(); }

    const std::vector<SolverEntity>& entities() const { return entities_; }
    const std::vector<DiodeModel>& models() const { return models_; }
    const SolverEntity* find(std::string_view name) const;

  private:
    std::vector<SolverEntity> entities_;
    std::vector<DiodeModel> models_;
    // The first entity of each name, so a look-up costs the same whatever the circuit's size.
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace game
