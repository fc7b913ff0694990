#include "tools/cli/subcommands.h"

namespace cli {

int runLevel(std::span<char*> args);
int runSaveFile(std::span<char*> args);
int runSimulate(std::span<char*> args);

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"level", "level play N [SOLUTION] [--data-dir DIR] [--levels FILE] [--log]", runLevel},
        {"save-file", "save-file decode FILE [-o OUT] | save-file encode FILE [-o OUT]",
         runSaveFile},
        {"simulate", "simulate [FILE] [--seconds S] [--log]", runSimulate},
    };
    return table;
}

}  // namespace cli
