#pragma once
// The table of voltwork-cli's commands. Each command lives in its own file in this folder and
// adds one row to subcommands() in subcommands.cpp.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(std::span<char*> args);  // exit code: 0 ok, 2 bad input
};

const std::vector<Subcommand>& subcommands();

// Tells the user on stderr what is wrong with a command's input, as "voltwork-cli COMMAND:
// MESSAGE", and gives the exit code for bad input.
int refuse(std::string_view command, const std::string& message);

}  // namespace cli
