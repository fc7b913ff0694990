#pragma once
// The player's named sandbox circuits inside the save record: proposing a name, creating,
// opening, saving the board under the open name, deleting, listing, and whether the board
// differs from what was last saved. A circuit is known by its name alone; when names repeat,
// every operation takes the first in list order.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "game/save/circuit_entry.h"
#include "game/save/save_store.h"

namespace game {

class NotificationController;

class CircuitSaveLoadManager {
  public:
    // serializeCircuit gives the board's circuit command string (the command handler's).
    CircuitSaveLoadManager(SaveStore& saves, NotificationController& notifications,
                           std::function<std::string()> serializeCircuit)
        : saves_(saves),
          notificationController_(notifications),
          serializeCircuit_(std::move(serializeCircuit)) {}

    std::string defaultCircuitNamePrefix = "circuit";
    bool debugMode = false;
    std::string debugCircuitName;
    // The clock for proposed names; tests pin it.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };

    // Scene start: the toolbox's save button saves the open circuit.
    void start(engine::Callback<>& toolboxSaveAction);

    std::string getNewCircuitName() const;
    // A name already stored gets a number, "name (2)", so no circuit is ever overwritten by a
    // newer one of the same name; currentCircuitName() tells the name given. A failed save has
    // told the player; the circuit is still listed and reaches the disk with the next save.
    [[nodiscard]] SaveResult saveNewCircuit(const std::string& circuitName);
    std::vector<std::string> loadSavedCircuitNames() const;
    std::optional<CircuitEntry> getAndSetSavedCircuit(const std::string& circuitName);
    [[nodiscard]] SaveResult deleteCircuit(const std::string& circuitName);
    void saveCurrentCircuit();
    bool hasUnsavedChanges() const;

    const std::optional<std::string>& currentCircuitName() const { return currentCircuitName_; }
    // The circuit that was open before an opening that did not finish is the open one again.
    void reopen(std::optional<std::string> circuitName) {
        currentCircuitName_ = std::move(circuitName);
    }

  private:
    SaveStore& saves_;
    NotificationController& notificationController_;
    std::function<std::string()> serializeCircuit_;
    std::optional<std::string> currentCircuitName_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
