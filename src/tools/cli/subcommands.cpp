#include "tools/cli/subcommands.h"

#include <iostream>

namespace cli {

// Declared here and not in the header, so each signature must match its definition; other
// parameters would leave the table's reference unresolved at link time.
int runCloud(std::span<char*> args);
int runComponents(std::span<char*> args);
int runLevel(std::span<char*> args);
int runLevels(std::span<char*> args);
int runSaveFile(std::span<char*> args);
int runSimulate(std::span<char*> args);
int runSoak(std::span<char*> args);

const std::vector<Subcommand>& subcommands() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<Subcommand> table = {
        {"cloud",
         "cloud publish [--levels FILE] [--config] [--cloud-url URL] [--cloud-token-file F] "
         "[--data-dir DIR] [--profile dev]",
         runCloud},
        {"components", "components (the component kinds and LED colours as JSON)", runComponents},
        {"level",
         "level play N [SOLUTION] [--data-dir DIR] [--levels FILE] [--tap X,Y]... [--log] | "
         "level code encode FILE --solution SOL [--tap X,Y]... | "
         "level code decode CODE [--solution OUT] | "
         "level play-code CODE [SOLUTION | --own-solution] [--log] [--cloud-url URL]",
         runLevel},
        {"levels", "levels check [--levels FILE] [--solutions FILE] [--json]", runLevels},
        {"save-file", "save-file decode FILE [-o OUT] | save-file encode FILE [-o OUT]",
         runSaveFile},
        {"simulate", "simulate [FILE] [--seconds S] [--log]", runSimulate},
        {"soak", "soak --edits N [--seed S]", runSoak},
    };
    return table;
}

// Returns the code so that a command can report and leave in one statement, as runSoak does.
int refuse(std::string_view command, const std::string& message) {
    std::cerr << "voltwork-cli " << command << ": " << message << "\n";
    return 2;
}

}  // namespace cli
