#pragma once
// A DC sweep of one voltage source, with the property read-outs its solved points fill in.
// The solver raises exportedPoint once per solved point; read-outs hold that point's values
// while it runs and keep the last point's values afterwards.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/callback.h"

namespace game {

// "v": the entity's first node minus its second. "i": from its first node to its second; for a
// voltage source from the positive node through the source, so a driving battery reads negative.
struct PropertyReading {
    std::string entityName;
    std::string property;
    double value = 0;
};

class PropertyExport {
  public:
    PropertyExport() = default;

    // 0 until a point is solved, and on a read-out that was never attached.
    double value() const { return reading_ ? reading_->value : 0.0; }

  private:
    friend class DCSweep;
    explicit PropertyExport(std::shared_ptr<const PropertyReading> reading)
        : reading_(std::move(reading)) {}

    // Shared so a read-out stays safe to read after its sweep is gone.
    std::shared_ptr<const PropertyReading> reading_;
};

class DCSweep {
  public:
    DCSweep(std::string name, std::string sourceName, double start, double stop, double step);

    const std::string& name() const { return name_; }
    const std::string& sourceName() const { return sourceName_; }
    double start() const { return start_; }
    double stop() const { return stop_; }
    double step() const { return step_; }

    PropertyExport addExport(std::string entityName, std::string property);
    std::size_t exportCount() const { return readings_.size(); }
    const PropertyReading& exportAt(std::size_t index) const { return *readings_[index]; }

    // Raised with the swept source's value at each solved point.
    engine::Callback<double> exportedPoint;

    // The solver's side: one value per export, in export order, then the point is reported.
    void reportPoint(double sweepValue, std::span<const double> values);

  private:
    std::string name_;
    std::string sourceName_;
    double start_;
    double stop_;
    double step_;
    std::vector<std::shared_ptr<PropertyReading>> readings_;
};

}  // namespace game
