#pragma once
// Start-up configuration: one of three build profiles turns into the switches other parts read
// (raw save files, the level editor, touch input, the application log). Resolved once, when the
// scene is created, before any other component starts.
#include <cstdint>

namespace game {

struct MainConfig {
    // Profiles; the first one set wins.
    bool enableMobileReleaseBuild = false;
    bool enableMobileBuildWithLogs = false;
    bool enableDevMode = false;

    // Switches, as set in the scene when no profile is chosen.
    bool readWriteFromRawdataFile = true;
    bool enableLevelEditorMode = false;
    bool enableMobileMode = false;
    bool disableLogs = false;

    // Touch input asked for on the command line: it wins over the profile's input mode.
    bool forceMobileMode = false;

    // Seeds the draws that decide which moves between levels show an interstitial. Fixed, so a
    // test or a script sees the same adverts at the same moves; a launch the player plays draws
    // a new one (launchAdSeed), or every game would show the same sequence.
    std::uint32_t adSeed = kFixedAdSeed;
    static constexpr std::uint32_t kFixedAdSeed = 20261224;

    // Applies the chosen profile to the switches and, when disableLogs is set, switches the
    // application log off for the rest of the run. Copying the switches to their users is the
    // scene composition's job.
    void resolve();
};

// The advert seed of a launch: fixed for a scripted run, which must replay the same, and new
// for every launch a player plays.
std::uint32_t launchAdSeed(bool scripted);

// A small logging wrapper with its own switch, which nothing in the game turns on.
class Debugg {
  public:
    static inline bool enableLogs = false;
    static void Log(const char* message);
};

}  // namespace game
