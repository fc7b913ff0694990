#include "game/cloud/cloud_sync_handler.h"

#include <utility>

#include "engine/app_log.h"
#include "game/cloud/update_check.h"
#include "game/save/record_json.h"

namespace game {
namespace {

void writeLog(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) APP_LOG(line);
}

// Each level keeps whether the player had opened the level that stood at its place before,
// and the stars won there; a place that is new starts with none.
void keepLockStates(const std::vector<Level>& before, std::vector<Level>& incoming,
                    const char* logPrefix) {
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        APP_LOG(logPrefix << i);
        incoming[i].stars = i < before.size() ? before[i].stars : 0;
        if (i < before.size()) incoming[i].locked = before[i].locked;
    }
}

void saveRecord(SaveStore& saves, const SaveDAO& record) {
    // A failed save has told the player and is logged; the record stays in memory.
    if (auto saved = saves.save(record); !saved)
        APP_LOG("[csync]the synced record was not saved: " << saved.error);
}

}  // namespace

CloudSyncHandler::CloudSyncHandler(engine::Scene& scene, SaveStore& saves, CloudDatabase* db,
                                   CloudSyncSettings settings, Clock clock)
    : scene_(scene), saves_(saves), db_(db), settings_(settings), clock_(std::move(clock)) {}

void CloudSyncHandler::start() {
    updateClick_ =
        updateAvailableButton.onClick.subscribe([this] { updateAvailableShown_ = false; });
    fixedStep_ = scene_.onFixedUpdate([this] { fixedUpdate(); });
    deadline_ = scene_.clock().fixedTime() + settings_.settleSeconds;
    syncConfigs();
}

void CloudSyncHandler::syncConfigs() {
    // Runs ahead of the throttle below, so newer packaged levels are picked up even on launches
    // that do not ask the cloud.
    syncApplicationUpdates();
    const DateInstant now = clock_();
    const SaveDAO& record = saves_.load();
    // A date of 0 bypasses the throttle, so such a record goes on to the cloud request.
    if (record.lastUpdatedDate != 0 && !okForUpdateCheck(record.lastUpdatedDate, now)) {
        // Marking the configuration settled lets the next fixed step raise the completion.
        configSettled_ = true;
        return;
    }
    if (!db_) {
        APP_LOG("[csync]Configurations load  Failed");
        APP_LOG("[csync]no cloud address is set");
        configSettled_ = true;
        return;
    }
    APP_LOG("[csync]asking " << db_->host() << " for the configuration");
    db_->readOnce(
        "config", ReadOrder::AsStored, kMaxConfigBytes,
        [inbox = inbox_](const DatabaseRead& read) { inbox->config.put(readConfigAnswer(read)); });
}

void CloudSyncHandler::syncApplicationUpdates() {
    SaveDAO packaged = SaveStore::loadFromResources();
    SaveDAO& record = saves_.load();
    if (record.levelVersion >= packaged.levelVersion) return;
    record.levelVersion = packaged.levelVersion;
    record.maxSupportedVersionForLevelUpdates = packaged.maxSupportedVersionForLevelUpdates;
    // Must come before the record's levels are replaced, since the old lock flags are read from
    // them.
    keepLockStates(record.levels, packaged.levels, "[csync]refreshing resource levels:");
    record.levels = std::move(packaged.levels);
    saveRecord(saves_, record);
    APP_LOG("sync with resources executed");
}

// Reached only through a configuration answer, which exists only when there is a database, so db_
// needs no test here.
void CloudSyncHandler::loadAndTriggerUpdateLevels(std::int32_t cloudLevelVersion) {
    levelsInFlight_ = true;
    awaitedLevelVersion_ = cloudLevelVersion;
    db_->readOnce(
        "levels", ReadOrder::ByKey, kMaxLevelsBytes,
        [inbox = inbox_](const DatabaseRead& read) { inbox->levels.put(readLevelsAnswer(read)); });
}

void CloudSyncHandler::fixedUpdate() {
    // Answers are taken before the early return below, so those arriving after the completion was
    // raised are still applied.
    if (auto answer = inbox_->levels.take()) {
        levelsInFlight_ = false;
        writeLog(answer->log);
        if (answer->levels) executeLevelUpdate(std::move(*answer->levels));
    }
    if (auto answer = inbox_->config.take()) {
        configSettled_ = true;
        writeLog(answer->log);
        if (answer->configs) applyConfigAnswer(*answer->configs);
    }
    if (syncCompleteRaised_) return;
    // Worked out after the configuration is applied, because that may have just started a level
    // request. The completion then waits for the levels too.
    const bool settled = configSettled_ && !levelsInFlight_;
    // The tolerance counts the deadline as reached when the fixed time falls short of it by no
    // more than a rounding error.
    if (!settled && scene_.clock().fixedTime() + engine::FrameClock::kTimeTolerance < deadline_)
        return;
    if (!settled) APP_LOG("[csync]the cloud has not answered in time; the local record is used");
    // Set before raising, so a subscriber that asks syncCompleted gets true.
    syncCompleteRaised_ = true;
    onSyncCompleteAction.raise();
}

void CloudSyncHandler::applyConfigAnswer(const SaveDAO& configs) {
    // With a build at 1.0, a configuration value of 1.2 shows the notice and leaves the levels
    // alone, while 1.0 moves on to the level version test.
    if (configs.maxSupportedVersionForLevelUpdates > settings_.currentSoftwareVersion) {
        updateAvailableShown_ = true;
    } else if (saves_.load().levelVersion < configs.levelVersion) {
        loadAndTriggerUpdateLevels(configs.levelVersion);
    }
    executeConfigUpdate(configs);
}

void CloudSyncHandler::executeLevelUpdate(std::vector<Level> finalLevelList) {
    if (finalLevelList.empty()) return;
    SaveDAO& record = saves_.load();
    keepLockStates(record.levels, finalLevelList, "[csync]refreshing levels:");
    // With the player's circuits beside them, the levels must still make a save the next start
    // can read; otherwise the player keeps everything as it was.
    std::swap(record.levels, finalLevelList);
    if (auto problem = storageProblem(record, toJson(record))) {
        std::swap(record.levels, finalLevelList);
        APP_LOG("[csync]the cloud's level set is not used: " << *problem);
        return;
    }
    // Raised only now, so a level read that failed is asked again at the next launch.
    if (record.levelVersion < awaitedLevelVersion_) record.levelVersion = awaitedLevelVersion_;
    record.lastUpdatedDate = toDateForm(clock_());
    saveRecord(saves_, record);
    APP_LOG("[csync]Level Update Success");
}

void CloudSyncHandler::executeConfigUpdate(const SaveDAO& finalConfigs) {
    SaveDAO& record = saves_.load();
    const std::int64_t checkedBefore = record.lastUpdatedDate;
    record.updateConfigs(finalConfigs, toDateForm(clock_()));
    // The check counts as done only once the levels it announced are in: a level read that
    // fails or is refused is asked again at the next launch, not twelve hours later.
    if (levelsInFlight_) record.lastUpdatedDate = checkedBefore;
    saveRecord(saves_, record);
}

}  // namespace game
