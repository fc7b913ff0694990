#pragma once
// The launch sync: refreshes the levels from the packaged set when that is newer, then, unless
// the configuration was applied less than 12 hours ago, reads the cloud's configuration and,
// when it announces a newer level set this build supports, the levels. Client completions only
// parse and hand over; every change to the save record and the screen happens here, in the
// fixed step, on the main thread. onSyncCompleteAction is raised once per launch, as soon as
// the menus can use the save record: after the throttle, a failed read, or the applied answers,
// and at the latest `settleSeconds` after start (a later answer is then applied silently).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/scene.h"
#include "game/cloud/cloud_answers.h"
#include "game/cloud/cloud_database.h"
#include "game/cloud/hand_over.h"
#include "game/dialogs/ui_controls.h"
#include "game/save/date_form.h"
#include "game/save/save_store.h"

namespace game {

struct CloudSyncSettings {
    double currentSoftwareVersion = 1.0;
    double settleSeconds = 10;
};

class CloudSyncHandler {
  public:
    using Clock = std::function<DateInstant()>;

    // Without a database (no address configured) the configuration read fails at once and the
    // sync completes with the local record.
    CloudSyncHandler(engine::Scene& scene, SaveStore& saves, CloudDatabase* db,
                     CloudSyncSettings settings, Clock clock = nowInstant);

    // Scene start.
    void start();

    engine::Callback<> onSyncCompleteAction;
    // Shown when the cloud requires a newer build; it stays until the game ends or it is
    // clicked. The store link it opens on phones is a deployment setting this desktop build
    // does not have, so a click only hides it.
    Button updateAvailableButton;
    bool updateAvailableShown() const { return updateAvailableShown_; }

    bool syncCompleted() const { return syncCompleteRaised_; }

  private:
    struct Inbox {
        HandOver<ConfigAnswer> config;
        HandOver<LevelsAnswer> levels;
    };

    void syncConfigs();
    void syncApplicationUpdates();
    void loadAndTriggerUpdateLevels(std::int32_t cloudLevelVersion);
    void fixedUpdate();
    void applyConfigAnswer(const SaveDAO& configs);
    void executeLevelUpdate(std::vector<Level> finalLevelList);
    void executeConfigUpdate(const SaveDAO& finalConfigs);

    engine::Scene& scene_;
    SaveStore& saves_;
    CloudDatabase* db_;
    CloudSyncSettings settings_;
    Clock clock_;
    // Shared with the completions, which may outlive this handler by a moment at exit.
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();

    double deadline_ = 0;
    bool configSettled_ = false;
    bool levelsInFlight_ = false;
    std::int32_t awaitedLevelVersion_ = 0;
    bool syncCompleteRaised_ = false;
    bool updateAvailableShown_ = false;
    engine::Subscription fixedStep_;
    engine::Subscription updateClick_;
};

}  // namespace game
