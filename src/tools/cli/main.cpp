// voltwork-cli: command-line tools over the headless core.
#include <cstdio>
#include <span>
#include <string_view>

#include "tools/cli/subcommands.h"

namespace {

// Picks the subcommand named by the first argument and runs it, or prints the list of commands and
// exits with 2.
int usage() {
    std::fputs("usage: voltwork-cli <command> [arguments]\ncommands:\n", stderr);
    for (const auto& sub : cli::subcommands()) std::fprintf(stderr, "  %s\n", sub.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view name = argv[1];
    for (const auto& sub : cli::subcommands()) {
        // Only the arguments after the command's name are passed on; with argc 3 the span holds
        // one.
        if (name == sub.name)
            return sub.run(std::span<char*>(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
    std::fprintf(stderr, "voltwork-cli: unknown command '%s'\n", argv[1]);
    return usage();
}
