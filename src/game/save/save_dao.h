#pragma once
// The save record: everything the player keeps and everything the game knows about its levels.
#include <cstdint>
#include <vector>

#include "game/save/circuit_entry.h"
#include "game/save/level.h"
#include "game/save/own_level.h"

namespace game {

struct SaveDAO {
    std::vector<CircuitEntry> savedCircuits;  // in the order they were last saved
    std::vector<Level> levels;
    bool enableBannerAds = false;
    bool enableInterstitialAds = false;
    float interstitialAddProbability = 0.25f;
    std::int32_t levelVersion = 0;
    std::int64_t lastUpdatedDate = 0;  // 64-bit date form; 0 means never
    double maxSupportedVersionForLevelUpdates = 0.0;
    // The player's own levels (My Levels), in the order they were made.
    std::vector<OwnLevel> myLevels;

    // Only the advert configuration and the level version, for publishing.
    SaveDAO getOnlyConfigs() const;
    // Applies a cloud configuration: the advert switches, and the date it was applied.
    void updateConfigs(const SaveDAO& cloudConfigs, std::int64_t currentDate);

    friend bool operator==(const SaveDAO&, const SaveDAO&) = default;
};

}  // namespace game
