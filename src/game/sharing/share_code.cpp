#include "game/sharing/share_code.h"

#include <algorithm>

#include "engine/vec.h"
#include "game/cloud/circuit_check.h"
#include "game/cloud/level_checks.h"
#include "game/sharing/detail/base64url.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/detail/payload.h"
#include "game/sharing/share_messages.h"

namespace game {
namespace {

constexpr std::size_t kCrcBytes = 4;
// Version 1 went out first and still opens; codes are written in version 2.
constexpr char kShareCodeVersion1 = '1';

ShareCodeRead refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// The checks of every level the game did not write itself, on what a code's payload holds.
ShareCodeRead checked(SharedLevel shared) {
    const auto unusable = [](const std::string& why) {
        return refused(std::string(kShareCodeUnusable) + why);
    };
    if (shared.level.levelNo < 1) return unusable("its level number is below 1");
    Level alone = shared.level;
    alone.levelNo = 1;
    // The level's checks take in its prepared circuit, item by item.
    if (auto problem = levelProblem(alone, 0)) return unusable(*problem);
    if (auto problem = circuitProblem(shared.solution.edits))
        return unusable("its solution's " + *problem);
    for (const engine::Vec3& tap : shared.solution.taps)
        if (!engine::isFinite(tap)) return unusable("one of its solution's taps is no place");
    return {std::move(shared), {}};
}

}  // namespace

std::string writeShareCode(const SharedLevel& shared) {
    std::string body = kShareCodeVersion + detail::writePayloadV2(shared);
    const std::uint32_t crc = detail::crc32Of(body);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    return kShareCodeVersion + detail::base64UrlEncode(std::string_view(body).substr(1));
}

std::string cleanShareCode(std::string_view text) {
    constexpr std::string_view kFragment = "level=";
    if (const auto at = text.rfind(kFragment); at != std::string_view::npos)
        text.remove_prefix(at + kFragment.size());
    std::string cleaned;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') cleaned += c;
        // A code longer than any the reader takes is refused without copying all of it.
        if (cleaned.size() > kMaxShareCodeChars) break;
    }
    return cleaned;
}

bool isShortShareCode(std::string_view cleaned) {
    return cleaned.size() == kShortCodeChars &&
           std::all_of(cleaned.begin(), cleaned.end(), detail::isBase64UrlCharacter);
}

ShareCodeRead readShareCode(std::string_view text) {
    const std::string code = cleanShareCode(text);
    if (code.empty()) return refused(std::string(kShareCodeEmpty));
    if (code.size() > kMaxShareCodeChars) return refused(std::string(kShareCodeTooLong));
    // A level server's code holds no level: it is looked up by whoever reads it.
    if (isShortShareCode(code)) return refused(std::string(kShortShareCodeNeedsServer));
    const char version = code.front();
    // A version this game does not know may be laid out in any way, so nothing past the first
    // character is read.
    if (version != kShareCodeVersion && version != kShareCodeVersion1) {
        return refused(std::string(detail::isBase64UrlCharacter(version) ? kShareCodeNewer
                                                                         : kShareCodeDamaged));
    }
    // No code of a level is as short as a level server's (a payload and a checksum take more),
    // so a short code is never read as a level of its own, whatever its characters.
    if (code.size() <= kShortCodeChars) return refused(std::string(kShareCodeDamaged));
    const auto bytes = detail::base64UrlDecode(std::string_view(code).substr(1));
    if (!bytes || bytes->size() <= kCrcBytes) return refused(std::string(kShareCodeDamaged));
    const std::string body = version + bytes->substr(0, bytes->size() - kCrcBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = bytes->size() - kCrcBytes; i < bytes->size(); ++i)
        stored = (stored << 8) | static_cast<unsigned char>((*bytes)[i]);
    if (detail::crc32Of(body) != stored) return refused(std::string(kShareCodeDamaged));

    const std::string_view payload = std::string_view(body).substr(1);
    detail::PayloadRead read = version == kShareCodeVersion1 ? detail::readPayloadV1(payload)
                                                             : detail::readPayloadV2(payload);
    if (!read.shared) return refused(std::move(read.problem));
    return checked(std::move(*read.shared));
}

}  // namespace game
