/*
 * Picks shared-level requests out by their path, draws random short codes and judges whether a
 * level code may be kept. The functions do not call one another, and each works from its arguments
 * alone. The one piece of state that outlives a call is the lock that lines up proofs.
 */
#include "tools/level_server/shared_levels.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "game/proving/level_proof.h"
#include "game/sharing/share_code.h"
#include "game/sharing/short_code.h"

namespace level_server {
namespace {

constexpr std::string_view kSharedPrefix = "/shared/";
constexpr std::string_view kSuffix = ".json";

}  // namespace

std::optional<std::string> sharedPathCode(std::string_view requestPath) {
    if (!requestPath.starts_with(kSharedPrefix) || !requestPath.ends_with(kSuffix))
        return std::nullopt;
    // The two ends cannot overlap, since the prefix ends in '/' and the suffix starts with '.', so
    // the length never goes below zero; "/shared/.json" leaves an empty middle.
    const std::string_view middle = requestPath.substr(
        kSharedPrefix.size(), requestPath.size() - kSharedPrefix.size() - kSuffix.size());
    auto code = game::shortCodeOf(middle);
    // The game asks in capitals; another spelling is not the same resource.
    if (!code || *code != middle) return std::nullopt;
    return code;
}

bool isSharedPath(std::string_view requestPath) {
    return requestPath == kSharePath || requestPath == "/shared" ||
           requestPath.starts_with(kSharedPrefix);
}

std::string drawShortCode() {
    static_assert(game::kShortCodeAlphabet.size() == 32, "each random byte picks one of 32");
    std::array<unsigned char, game::kShortCodeChars> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        // A signal may interrupt the call, which then runs again for the bytes still unfilled.
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    std::string code;
    // 256 is 8 times 32, so the low five bits favour no character: byte 200 picks index 8.
    for (const unsigned char b : bytes) code += game::kShortCodeAlphabet[b & 31U];
    return code;
}

std::optional<std::string> sharedLevelProblem(std::string_view code) {
    const game::ShareCodeRead read = game::readShareCode(code);
    if (!read.shared) return read.problem;
    // Taken after the code is read, so an unreadable code is refused without waiting for a running
    // proof.
    static std::mutex proofs;
    const std::lock_guard lock(proofs);
    const game::LevelProof proof = game::proveLevel(read.shared->level, read.shared->solution);
    if (proof.proven()) return std::nullopt;
    std::string problem = "the level cannot be shared: ";
    for (std::size_t i = 0; i < proof.problems.size(); ++i)
        problem += (i > 0 ? "; " : "") + proof.problems[i];
    return problem;
}

}  // namespace level_server
