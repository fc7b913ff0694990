/*
 * Keeps the named circuits as entries of the record held by the save store; changes are made in
 * the loaded record itself and then saved. The open name ties the calls together: creating or
 * opening a circuit sets it, saveCurrentCircuit() writes the board under it, and
 * hasUnsavedChanges() compares the board with the entry it finds there.
 */
#include "game/save/circuit_save_load_manager.h"

#include <algorithm>
#include <ctime>

#include "engine/app_log.h"
#include "game/common/text_limits.h"
#include "game/notifications/notification_controller.h"

namespace game {
namespace {

std::vector<CircuitEntry>::iterator findFirst(std::vector<CircuitEntry>& circuits,
                                              const std::string& name) {
    return std::find_if(circuits.begin(), circuits.end(),
                        [&](const CircuitEntry& entry) { return entry.fileName == name; });
}

// "name (n)", the name shortened at a whole character where the number would take it past the
// longest name the save reader reads.
std::string numberedName(const std::string& name, int n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    // The number is kept whole and the name gives way: " (2)" takes 4 bytes, so at most
    // kMaxCircuitNameBytes - 4 bytes of the name remain.
    std::size_t keep = std::min(name.size(), kMaxCircuitNameBytes - suffix.size());
    // A UTF-8 continuation byte has the top bits 10. If the first dropped byte is one, the cut
    // lies inside a character and moves left to its start; an uncut name skips the loop.
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + suffix;
}

}  // namespace

void CircuitSaveLoadManager::start(engine::Callback<>& toolboxSaveAction) {
    subscriptions_.push_back(toolboxSaveAction.subscribe([this] { saveCurrentCircuit(); }));
    if (debugMode) currentCircuitName_ = debugCircuitName;
}

// The stamp is UTC to the second, so two calls within one second propose the same name, which
// saveNewCircuit() then tells apart by number.
std::string CircuitSaveLoadManager::getNewCircuitName() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &parts);
    return defaultCircuitNamePrefix + "_" + stamp;
}

SaveResult CircuitSaveLoadManager::saveNewCircuit(const std::string& circuitName) {
    SaveDAO& record = saves_.load();
    // Saving acts on the first circuit of a name, so a new circuit under a name in use would
    // overwrite the older one at its first save; it gets the first free numbered name instead.
    std::string name = circuitName;
    // Each try numbers the requested name, not the previous try: with "a" and "a (2)" taken, the
    // result is "a (3)".
    for (int n = 2; findFirst(record.savedCircuits, name) != record.savedCircuits.end(); ++n) {
        name = numberedName(circuitName, n);
    }
    if (name != circuitName)
        APP_LOG("[save] a circuit named " << circuitName << " exists; the new one is " << name);
    currentCircuitName_ = name;
    record.savedCircuits.emplace_back(name, "");
    return saves_.save(record);
}

std::vector<std::string> CircuitSaveLoadManager::loadSavedCircuitNames() const {
    std::vector<std::string> names;
    for (const CircuitEntry& entry : saves_.load().savedCircuits) names.push_back(entry.fileName);
    return names;
}

// The name becomes the open one even when no entry has it; the next save then creates that entry.
// The caller gets a copy, not a reference into the record.
std::optional<CircuitEntry> CircuitSaveLoadManager::getAndSetSavedCircuit(
    const std::string& circuitName) {
    currentCircuitName_ = circuitName;
    auto& circuits = saves_.load().savedCircuits;
    const auto found = findFirst(circuits, circuitName);
    if (found == circuits.end()) return std::nullopt;
    return *found;
}

// An unknown name is no error, and the record is saved either way. The open name stays, so saving
// the board after deleting the open circuit adds it again.
SaveResult CircuitSaveLoadManager::deleteCircuit(const std::string& circuitName) {
    SaveDAO& record = saves_.load();
    if (const auto found = findFirst(record.savedCircuits, circuitName);
        found != record.savedCircuits.end()) {
        record.savedCircuits.erase(found);
    }
    return saves_.save(record);
}

void CircuitSaveLoadManager::saveCurrentCircuit() {
    // A board with no open circuit still deserves a name rather than being lost or stored
    // nameless.
    if (!currentCircuitName_) {
        currentCircuitName_ = getNewCircuitName();
        APP_LOG("[save] no circuit was open; saving the board as " << *currentCircuitName_);
    }
    SaveDAO& record = saves_.load();
    if (const auto found = findFirst(record.savedCircuits, *currentCircuitName_);
        found != record.savedCircuits.end()) {
        record.savedCircuits.erase(found);
    }
    // The old entry was removed, so a saved circuit moves to the end of the list.
    record.savedCircuits.emplace_back(*currentCircuitName_, serializeCircuit_());
    if (saves_.save(record)) {
        notificationController_.displayWarningMessage(
            "\u201c" + *currentCircuitName_ + "\u201d saved", NotifyTime::SHORT);
    }
}

bool CircuitSaveLoadManager::hasUnsavedChanges() const {
    if (!currentCircuitName_) return true;
    auto& circuits = saves_.load().savedCircuits;
    const auto found = findFirst(circuits, *currentCircuitName_);
    const std::string board = serializeCircuit_();
    // A circuit created but not yet saved holds an empty string, so it counts as changed as soon
    // as the board serializes to anything else.
    return found == circuits.end() || found->commandKVs != board;
}

}  // namespace game
