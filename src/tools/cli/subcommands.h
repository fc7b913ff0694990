#pragma once
// The table of voltwork-cli's commands. Each command lives in its own file in this folder and
// adds one row to subcommands() in subcommands.cpp.
#include <span>
#include <vector>

namespace cli {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(std::span<char*> args);  // exit code: 0 ok, 2 bad input
};

const std::vector<Subcommand>& subcommands();

}  // namespace cli
