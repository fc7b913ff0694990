#pragma once
// Levels players share through the server: the routes, the short codes and the check a level
// passes before it is kept.
//   PUT /shared.json          body {"code": "<level code>"}, no token; answers {"shortCode": "…"}
//   GET /shared/<short>.json  answers {"code": "<level code>"} as it was shared, or 404
#include <optional>
#include <string>
#include <string_view>

namespace level_server {

inline constexpr std::string_view kSharePath = "/shared.json";

// The short code a GET names ("/shared/ABCD2345.json"); none for any other path.
std::optional<std::string> sharedPathCode(std::string_view requestPath);
// Whether the path is one of the shared levels' (and never the tree's).
bool isSharedPath(std::string_view requestPath);

// Eight characters of the short code alphabet from the system's random source.
std::string drawShortCode();

// Why the code must not be kept: it is read as the game reads a code and its level proven with
// its solution as the game proves one before sharing it. None when it may be kept. Proofs run
// one at a time, as they play on the process's one solver.
std::optional<std::string> sharedLevelProblem(std::string_view code);

}  // namespace level_server
