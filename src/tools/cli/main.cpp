// voltwork-cli: command-line tools over the headless core.
#include <cstdio>
#include <span>
#include <string_view>

#include "engine/version.h"
#include "tools/cli/subcommands.h"

namespace {

// The caller picks the stream: requested help goes to standard output with exit code 0, a usage
// mistake to standard error with 2.
void printUsage(std::FILE* to) {
    std::fputs(
        "usage: voltwork-cli <command> [arguments]\n"
        "       voltwork-cli <command> --help | --help | --version\n"
        "commands:\n",
        to);
    for (const auto& sub : cli::subcommands()) std::fprintf(to, "  %s\n", sub.usage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    if (name == "--version") {
        // The version is printed by explicit length, which `%.*s` takes as an int, hence the cast.
        std::printf("voltwork-cli %.*s\n", static_cast<int>(engine::kVersion.size()),
                    engine::kVersion.data());
        return 0;
    }
    for (const auto& sub : cli::subcommands()) {
        if (name != sub.name) continue;
        // Help is answered here only as the sole argument; otherwise the subcommand parses it.
        if (argc == 3 &&
            (std::string_view(argv[2]) == "--help" || std::string_view(argv[2]) == "-h")) {
            std::printf("usage: voltwork-cli %s\n", sub.usage);
            return 0;
        }
        // For `simulate a.txt --log`, argc is 4 and the span holds the last two arguments.
        return sub.run(std::span<char*>(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
    std::fprintf(stderr, "voltwork-cli: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return 2;
}
