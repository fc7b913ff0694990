#pragma once
// The level server's tree as the protocol names it: paths are lists of keys into one JSON tree,
// never file names, and what may be stored there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace level_server {

using TreePath = std::vector<std::string>;

// "/levels/0000.json" -> {"levels", "0000"}; "/.json" -> the root. None for anything else:
// keys are 1 to 128 letters, digits, "-" and "_".
std::optional<TreePath> treePathOf(std::string_view requestPath);

// None when the text is valid JSON that, stored `depthAbove` keys below the root, leaves the
// tree no deeper than the game and the server read; else why not.
std::optional<std::string> jsonProblem(std::string_view text, std::size_t depthAbove = 0);

}  // namespace level_server
