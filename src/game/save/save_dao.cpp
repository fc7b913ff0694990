/*
 * Copies the advert settings between save records, either into an otherwise default record or from
 * another record into this one.
 */
#include "game/save/save_dao.h"

namespace game {

SaveDAO SaveDAO::getOnlyConfigs() const {
    SaveDAO configs;
    configs.enableBannerAds = enableBannerAds;
    configs.enableInterstitialAds = enableInterstitialAds;
    configs.levelVersion = levelVersion;
    configs.interstitialAddProbability = interstitialAddProbability;
    return configs;
}

// The levels, circuits and levelVersion stay as they are. The date is the caller's;
// cloudConfigs.lastUpdatedDate is not read.
void SaveDAO::updateConfigs(const SaveDAO& cloudConfigs, std::int64_t currentDate) {
    lastUpdatedDate = currentDate;
    enableBannerAds = cloudConfigs.enableBannerAds;
    enableInterstitialAds = cloudConfigs.enableInterstitialAds;
    interstitialAddProbability = cloudConfigs.interstitialAddProbability;
}

}  // namespace game
