#pragma once
// Start-up configuration: one of three build profiles turns into the switches other parts read
// (raw save files, the level editor, touch input, the application log). Resolved once, when the
// scene is created, before any other component starts.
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

    // Applies the chosen profile to the switches and, when disableLogs is set, switches the
    // application log off for the rest of the run. Copying the switches to their users is the
    // scene composition's job.
    void resolve();
};

// A small logging wrapper with its own switch, which nothing in the game turns on.
class Debugg {
  public:
    static inline bool enableLogs = false;
    static void Log(const char* message);
};

}  // namespace game
