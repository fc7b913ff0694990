// voltwork-cli: command-line tools over the headless core.
#include <cstdio>
#include <string_view>

namespace {

int usage() {
    std::fputs("usage: voltwork-cli <command> [arguments]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    std::fprintf(stderr, "voltwork-cli: unknown command '%.*s'\n", static_cast<int>(command.size()),
                 command.data());
    return usage();
}
