/*
 * Holds a sweep's range and hands each solved point to its read-outs, which share one
 * PropertyReading per export with the sweep.
 */
#include "game/solver/dc_sweep.h"

#include <cassert>

namespace game {

DCSweep::DCSweep(std::string name, std::string sourceName, double start, double stop, double step)
    : name_(std::move(name)),
      sourceName_(std::move(sourceName)),
      start_(start),
      stop_(stop),
      step_(step) {}

PropertyExport DCSweep::addExport(std::string entityName, std::string property) {
    auto reading = std::make_shared<PropertyReading>(
        PropertyReading{std::move(entityName), std::move(property), 0.0});
    // Stored before the move below, which leaves the local pointer empty.
    readings_.push_back(reading);
    return PropertyExport(std::move(reading));
}

void DCSweep::reportPoint(double sweepValue, std::span<const double> values) {
    assert(values.size() == readings_.size());
    for (std::size_t i = 0; i < readings_.size() && i < values.size(); ++i) {
        readings_[i]->value = values[i];
    }
    // Raised last, so subscribers find this point's values in their read-outs.
    exportedPoint.raise(sweepValue);
}

}  // namespace game
