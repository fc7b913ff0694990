#include "game/sharing/share_code.h"

#include <algorithm>
#include "engine/number_chars.h"

#include "game/cloud/circuit_check.h"
#include "game/cloud/level_checks.h"
#include "game/commands/float_text.h"
#include "game/save/record_json.h"
#include "game/sharing/detail/base64url.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/detail/packed_text.h"
#include "game/sharing/share_messages.h"

namespace game {
namespace {

constexpr char kSection = '\x01';
constexpr std::size_t kCrcBytes = 4;

// Phrases every level repeats, known to both ends before the first byte. Digits stand as the
// marker byte, as in the packed text. This text is part of format version 1: a change here is a
// new version, or every code shared so far stops opening.
using namespace std::string_view_literals;
constexpr std::string_view kDictionaryV1 =
    "ROTATE#{\"commandType\":4,\"elementPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},"
    "\"degrees\":-\0.0}|MOVE#{\"commandType\":3,|DELETE#{\"commandType\":1,\"deletePosition\":"
    "UPDATE_LED#{\"commandType\":7,\"elementPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},"
    "\"ledType\":\0}|UPDATE_RESISTANCE#{\"commandType\":6,\"elementPosition\":{\"x\":\0.\0,"
    "\"y\":\0.\0,\"z\":0.0},\"value\":\0.0}|UPDATE_LEVEL_ID#{\"commandType\":8,"
    "\"elementPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},\"id\":\"\"}|ADD_ELEMENT#{"
    "\"commandType\":2,\"elemPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},\"elementType\":\0}|"
    " the LED battery resistor. Light L1 R1 B1 "
    "{\"levelNo\":\0,\"instructions\":\"\",\"locked\":true,\"elementsFixedMode\":false,"
    "\"switchMode\":false,\"elementLevelDataList\":[{\"elementType\":\0,\"elementId\":\"\","
    "\"useVoltageCutoff\":false,\"maxVoltage\":0.0,\"minVoltage\":0.0,\"useCurrentCutOff\":false,"
    "\"minCurrent\":0.0,\"maxCurrent\":0.0,\"checkForOnState\":false},{\"elementType\":\0,"
    "\"elementId\":\"\",\"useVoltageCutoff\":false,\"maxVoltage\":0.0,\"minVoltage\":0.0,"
    "\"useCurrentCutOff\":false,\"minCurrent\":0.0,\"maxCurrent\":0.0,\"checkForOnState\":true}],"
    "\"circuitEntry\":{\"fileName\":\"\0\",\"commandKVs\":\"\"}}\1"
    "DRAW#{\"commandType\":0,\"startPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},"
    "\"endPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0}}|"
    "DRAW#{\"commandType\":0,\"startPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0},"
    "\"endPosition\":{\"x\":\0.\0,\"y\":\0.\0,\"z\":0.0}}"sv;

std::string tapsText(const std::vector<engine::Vec3>& taps) {
    std::string text;
    for (const engine::Vec3& tap : taps) {
        if (!text.empty()) text += ';';
        text += formatFloat32(tap.x) + "," + formatFloat32(tap.y);
    }
    return text;
}

std::optional<std::vector<engine::Vec3>> readTaps(std::string_view text) {
    std::vector<engine::Vec3> taps;
    if (text.empty()) return taps;
    for (;;) {
        if (taps.size() == kMaxSharedTaps) return std::nullopt;
        const auto end = text.find(';');
        const std::string_view pair = text.substr(0, end);
        const auto comma = pair.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        float x = 0;
        float y = 0;
        const char* xEnd = pair.data() + comma;
        const char* yEnd = pair.data() + pair.size();
        if (engine::parseChars(pair.data(), xEnd, x).ptr != xEnd ||
            engine::parseChars(xEnd + 1, yEnd, y).ptr != yEnd) {
            return std::nullopt;
        }
        taps.push_back({x, y, 0});
        if (end == std::string_view::npos) return taps;
        text.remove_prefix(end + 1);
    }
}

ShareCodeRead refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

std::string writeShareCode(const SharedLevel& shared) {
    const std::string text = toJson(shared.level) + kSection + shared.solution.edits + kSection +
                             tapsText(shared.solution.taps);
    const std::string dictionary(kDictionaryV1);
    std::string body =
        std::string(1, kShareCodeVersion) + detail::deflateRaw(detail::packText(text), dictionary);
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
    // A version this game does not know may be laid out in any way, so nothing past the first
    // character is read.
    if (code.front() != kShareCodeVersion) {
        return refused(std::string(detail::isBase64UrlCharacter(code.front()) ? kShareCodeNewer
                                                                              : kShareCodeDamaged));
    }
    const auto bytes = detail::base64UrlDecode(std::string_view(code).substr(1));
    if (!bytes || bytes->size() <= kCrcBytes) return refused(std::string(kShareCodeDamaged));
    const std::string body = kShareCodeVersion + bytes->substr(0, bytes->size() - kCrcBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = bytes->size() - kCrcBytes; i < bytes->size(); ++i)
        stored = (stored << 8) | static_cast<unsigned char>((*bytes)[i]);
    if (detail::crc32Of(body) != stored) return refused(std::string(kShareCodeDamaged));

    const std::string dictionary(kDictionaryV1);
    const auto packed =
        detail::inflateRaw(std::string_view(body).substr(1), dictionary, kMaxSharedTextBytes);
    if (!packed) return refused(std::string(kShareCodeTooBig));
    const auto payload = detail::unpackText(*packed, kMaxSharedTextBytes);
    if (!payload) return refused(std::string(kShareCodeTooBig));

    const auto first = payload->find(kSection);
    const auto second =
        first == std::string::npos ? std::string::npos : payload->find(kSection, first + 1);
    if (second == std::string::npos || payload->find(kSection, second + 1) != std::string::npos)
        return refused(std::string(kShareCodeDamaged));
    const std::string_view all(*payload);
    const std::string_view levelJson = all.substr(0, first);
    const std::string_view edits = all.substr(first + 1, second - first - 1);
    const std::string_view tapText = all.substr(second + 1);

    const auto unusable = [](const std::string& why) {
        return refused(std::string(kShareCodeUnusable) + why);
    };
    ReadResult<Level> level = parseLevel(levelJson);
    if (!level) return unusable(level.error);
    // The record is read as a save is: a code written before the level record gained a field
    // still opens, with that field at its initial value.
    if (level.value->levelNo < 1) return unusable("its level number is below 1");
    Level alone = *level.value;
    alone.levelNo = 1;
    if (auto problem = levelProblem(alone, 0)) return unusable(*problem);
    if (auto problem = circuitProblem(alone.circuitEntry.commandKVs))
        return unusable("its prepared circuit's " + *problem);
    if (auto problem = circuitProblem(edits)) return unusable("its solution's " + *problem);
    auto taps = readTaps(tapText);
    if (!taps) return unusable("its list of taps cannot be read");
    return {SharedLevel{std::move(*level.value), {std::string(edits), std::move(*taps)}}, {}};
}

}  // namespace game
