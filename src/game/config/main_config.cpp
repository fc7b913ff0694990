/*
 * Turns the chosen build profile into switch values, applies the log settings to the engine and
 * picks a launch's advert seed.
 */
#include "game/config/main_config.h"

#include <random>

#include "engine/app_log.h"

namespace game {

void MainConfig::resolve() {
    // With no profile set, this chain changes nothing and the switches keep their scene values.
    if (enableMobileReleaseBuild) {
        readWriteFromRawdataFile = false;
        enableLevelEditorMode = false;
        enableMobileMode = true;
        disableLogs = true;
    } else if (enableMobileBuildWithLogs) {
        readWriteFromRawdataFile = false;
        enableLevelEditorMode = false;
        enableMobileMode = true;
        disableLogs = false;
    } else if (enableDevMode) {
        readWriteFromRawdataFile = true;
        enableLevelEditorMode = true;
        enableMobileMode = false;
        disableLogs = false;
    }
    // Has to follow the profiles, since dev mode has just cleared enableMobileMode.
    if (forceMobileMode) enableMobileMode = true;
    // Per-drag-step lines help whoever works on the game and drown a player's log.
    engine::AppLog::setFrameNoise(enableDevMode && !enableMobileReleaseBuild &&
                                  !enableMobileBuildWithLogs);
    // Only switches off: a false disableLogs leaves the log as it was.
    if (disableLogs) engine::AppLog::setEnabled(false);
}

void Debugg::Log(const char* message) {
    if (enableLogs) engine::AppLog::write(message);
}

std::uint32_t launchAdSeed(bool scripted) {
    return scripted ? MainConfig::kFixedAdSeed : std::random_device{}();
}

}  // namespace game
