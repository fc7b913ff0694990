#include "tools/cli/subcommands.h"

namespace cli {

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {};
    return table;
}

}  // namespace cli
