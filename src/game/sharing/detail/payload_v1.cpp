/*
 * Undoes the packing in order: inflate, put the digits back, then cut the text at its two section
 * bytes into the record, the edits and the taps. The first step that fails ends the read with a
 * message for the player, so a level comes back only when all of them succeed. The edits are
 * handed on as text, not looked into here.
 */
#include <string_view>

#include "engine/number_chars.h"
#include "game/save/record_json.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/detail/packed_text.h"
#include "game/sharing/detail/payload.h"
#include "game/sharing/share_messages.h"

namespace game::detail {
namespace {

// JSON may not hold this byte unescaped, so a valid record cannot be cut short by it.
constexpr char kSection = '\x01';

// Phrases every level repeats, known to both ends before the first byte. Digits stand as the
// marker byte, as in the packed text. Codes of version 1 were compressed against exactly this
// text: a change here and they stop opening.
using namespace std::string_view_literals;
// The sv ending keeps the whole literal; as a plain C string it would end at the first marker
// byte. A digit from 0 to 7 right after \0 in the same piece would become part of that escape.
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

// "x,y;x,y", as the taps' floats were written.
std::optional<std::vector<engine::Vec3>> readTaps(std::string_view text) {
    std::vector<engine::Vec3> taps;
    if (text.empty()) return taps;
    for (;;) {
        // Tested before each pair, so exactly kMaxSharedTaps taps are taken and one more is
        // refused. A semicolon at the end of the text leaves an empty pair, which is refused for
        // want of a comma.
        if (taps.size() == kMaxSharedTaps) return std::nullopt;
        const auto end = text.find(';');
        const std::string_view pair = text.substr(0, end);
        const auto comma = pair.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        float x = 0;
        float y = 0;
        const char* xEnd = pair.data() + comma;
        const char* yEnd = pair.data() + pair.size();
        // Each number has to reach its end: in 1,2,3 the second stops at the other comma and the
        // list is refused.
        if (engine::parseChars(pair.data(), xEnd, x).ptr != xEnd ||
            engine::parseChars(xEnd + 1, yEnd, y).ptr != yEnd) {
            return std::nullopt;
        }
        taps.push_back({x, y, 0});
        if (end == std::string_view::npos) return taps;
        text.remove_prefix(end + 1);
    }
}

PayloadRead refused(std::string_view problem) {
    return {std::nullopt, std::string(problem)};
}

}  // namespace

PayloadRead readPayloadV1(std::string_view payload) {
    const std::string dictionary(kDictionaryV1);
    const auto packed = inflateRaw(payload, dictionary, kMaxSharedTextBytes);
    if (!packed) return refused(kShareCodeTooBig);
    // The limit applies again because putting digits back can lengthen the text: 200 takes two
    // bytes packed, its marker and its value, and three here.
    const auto text = unpackText(*packed, kMaxSharedTextBytes);
    if (!text) return refused(kShareCodeTooBig);

    const auto first = text->find(kSection);
    // Without the test, npos + 1 would wrap to 0 and search from the start.
    const auto second =
        first == std::string::npos ? std::string::npos : text->find(kSection, first + 1);
    // There must be exactly two section bytes. With one-character parts they stand at 1 and 3, so
    // the edits are the character at 2 and the taps begin at 4.
    if (second == std::string::npos || text->find(kSection, second + 1) != std::string::npos)
        return refused(kShareCodeDamaged);
    const std::string_view all(*text);
    const std::string_view edits = all.substr(first + 1, second - first - 1);

    // The record is read as a save is: a code written before the level record gained a field
    // still opens, with that field at its initial value.
    ReadResult<Level> level = parseLevel(all.substr(0, first));
    if (!level) return refused(std::string(kShareCodeUnusable) + level.error);
    auto taps = readTaps(all.substr(second + 1));
    if (!taps) return refused(std::string(kShareCodeUnusable) + "its list of taps cannot be read");
    return {SharedLevel{std::move(*level.value), {std::string(edits), std::move(*taps)}}, {}};
}

}  // namespace game::detail
