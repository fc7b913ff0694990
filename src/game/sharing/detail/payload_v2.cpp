#include <array>
#include <cstdint>
#include <string_view>

#include "game/save/record_json.h"
#include "game/save/stored_limits.h"
#include "game/sharing/detail/circuit_packing.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/detail/field_packing.h"
#include "game/sharing/detail/payload.h"
#include "game/sharing/share_messages.h"

// The payload: a varint of the texts' length times two, plus one when they are compressed; the
// texts, as they are or as a raw deflate stream against the dictionary below; then the bits of
// every other field (writePayloadV2 lists them in order), the last byte filled with zeros.
namespace game::detail {
namespace {

// Words and phrases of the instructions a teacher writes: common words first, then the phrases
// of circuit puzzles, the likeliest last (nearest the text, so the cheapest to refer to). Codes of
// version 2 are compressed against exactly this text: a change here is a new version.
constexpr std::string_view kDictionaryV2 =
    "which what when where there their these those about after before again other only also "
    "more less than then into onto from with without because should would could will can may "
    "might need needs make makes made use used using keep stays stay still every each both all "
    "three two one four five same different half twice high low higher lower bright dim dark lit "
    "glow glows light lights lamp lamps bulb bulbs wire wires join joined connect connected loop "
    "closed open circuit supply source cell cells battery batteries resistor resistors value "
    "values exactly about roughly the a an of to in on for and or is are be it its it's this "
    "that you your we our them they Build Use Put Join Connect Change Set Pick Find Make Add "
    "Remove Light Keep Draw Wire Tap How Why Which Try "
    "potentiometer diode fan motor switch slide 18650 cell 12 V 1.5 V AA 1 k\xCE\xA9 10 k\xCE\xA9 "
    "\xCE\xA9 ohms watts W power Ohm's law Current = voltage \xC3\xB7 resistance. parallel "
    "series in series in parallel side by side one after the other Tap S1 while simulating. "
    "without bursting it must not burst. bright too much current keep it safe. Only change "
    "values: you may not move parts. Change the resistance of R1 so that Set it in R1's "
    "settings. Work out the resistance, then Draw wires so that press simulate. Put the "
    "voltage across at least at most both each must each carry a current of between "
    "through R1, then mA to mA and flows through R1 and R2 L1 and L2 Light L1 from the 9 V "
    "battery. Light the LED with the resistor in the loop. ";

constexpr unsigned kVarintMore = 0x80;
// A level sets its parts out along this row; taps are a few steps from here.
constexpr BlockCursor kTapStart{0, 190};

// The level ids the editor gives: one letter for the kind, then 1, 2, ... for each part with
// that letter. Kinds added after this list have no such id here and write theirs out.
constexpr std::array<char, 10> kIdLetters = {'B', 'B', 'B', 'B', 'R', 'P', 'M', 'L', 'D', 'S'};

std::optional<std::string> usualId(const std::vector<ElementLevelData>& earlier, ElementType type) {
    const auto letterOf = [](ElementType kind) -> std::optional<char> {
        const auto index = static_cast<std::size_t>(kind);
        if (index >= kIdLetters.size()) return std::nullopt;
        return kIdLetters[index];
    };
    const auto letter = letterOf(type);
    if (!letter) return std::nullopt;
    std::size_t ordinal = 1;
    for (const ElementLevelData& part : earlier)
        if (letterOf(part.elementType) == letter) ++ordinal;
    return *letter + std::to_string(ordinal);
}

void appendVarint(std::string& out, std::uint64_t value) {
    while (value >= kVarintMore) {
        out += static_cast<char>((value & 0x7F) | kVarintMore);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

std::optional<std::uint64_t> readVarint(std::string_view& bytes) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 63; shift += 7) {
        if (bytes.empty()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        value |= std::uint64_t{byte & 0x7FU} << shift;
        if ((byte & kVarintMore) == 0) return value;
    }
    return std::nullopt;
}

void writePart(FieldWriter& out, const ElementLevelData& part,
               const std::vector<ElementLevelData>& earlier) {
    out.bits.number(static_cast<std::uint32_t>(part.elementType));
    const bool usual = usualId(earlier, part.elementType) == part.elementId;
    out.bits.flag(usual);
    if (!usual) out.string(part.elementId);
    out.bits.flag(part.useVoltageCutoff);
    out.bits.flag(part.useCurrentCutOff);
    out.bits.flag(part.checkForOnState);
    for (const float bound : {part.maxVoltage, part.minVoltage, part.minCurrent, part.maxCurrent})
        out.optionalFloat32(bound);
}

std::optional<ElementLevelData> readPart(FieldReader& in,
                                         const std::vector<ElementLevelData>& earlier) {
    const auto number = in.bits.number();
    const auto type = number ? elementTypeFromInt(*number) : std::nullopt;
    const auto usual = type ? in.bits.flag() : std::nullopt;
    if (!usual) return std::nullopt;
    ElementLevelData part;
    part.elementType = *type;
    auto id = *usual ? usualId(earlier, *type) : in.string();
    if (!id) return std::nullopt;
    part.elementId = std::move(*id);
    for (bool* flag : {&part.useVoltageCutoff, &part.useCurrentCutOff, &part.checkForOnState}) {
        const auto bit = in.bits.flag();
        if (!bit) return std::nullopt;
        *flag = *bit;
    }
    for (float* bound : {&part.maxVoltage, &part.minVoltage, &part.minCurrent, &part.maxCurrent}) {
        const auto value = in.optionalFloat32();
        if (!value) return std::nullopt;
        *bound = *value;
    }
    return part;
}

std::optional<SharedLevel> readFields(FieldReader& in) {
    SharedLevel shared;
    Level& level = shared.level;
    const auto levelNo = in.bits.signedNumber();
    if (!levelNo) return std::nullopt;
    level.levelNo = *levelNo;
    for (bool* flag : {&level.locked, &level.elementsFixedMode, &level.switchMode}) {
        const auto bit = in.bits.flag();
        if (!bit) return std::nullopt;
        *flag = *bit;
    }
    const auto stars = in.bits.signedNumber();
    const auto starParts = stars ? in.bits.signedNumber() : std::nullopt;
    const auto starPower = starParts ? in.optionalFloat32() : std::nullopt;
    const auto numberedFile = starPower ? in.bits.flag() : std::nullopt;
    if (!numberedFile) return std::nullopt;
    level.stars = *stars;
    level.starParts = *starParts;
    level.starPower = *starPower;
    auto fileName = *numberedFile ? std::to_string(level.levelNo) : in.string();
    auto instructions = fileName ? in.string() : std::nullopt;
    const auto partCount = instructions ? in.bits.number() : std::nullopt;
    if (!partCount || *partCount > kMaxCriteriaPerLevel) return std::nullopt;
    level.circuitEntry.fileName = std::move(*fileName);
    level.instructions = std::move(*instructions);
    for (std::uint32_t i = 0; i < *partCount; ++i) {
        auto part = readPart(in, level.elementLevelDataList);
        if (!part) return std::nullopt;
        level.elementLevelDataList.push_back(std::move(*part));
    }
    auto prepared = readCircuit(in, level.elementLevelDataList);
    auto edits = prepared ? readCircuit(in, level.elementLevelDataList) : std::nullopt;
    const auto tapCount = edits ? in.bits.number() : std::nullopt;
    if (!tapCount || *tapCount > kMaxSharedTaps) return std::nullopt;
    level.circuitEntry.commandKVs = std::move(*prepared);
    shared.solution.edits = std::move(*edits);
    BlockCursor cursor = kTapStart;
    for (std::uint32_t i = 0; i < *tapCount; ++i) {
        const auto tap = in.point(cursor, false);
        if (!tap) return std::nullopt;
        shared.solution.taps.push_back(*tap);
    }
    return shared;
}

PayloadRead refused(std::string_view problem) {
    return {std::nullopt, std::string(problem)};
}

}  // namespace

std::string writePayloadV2(const SharedLevel& shared) {
    FieldWriter out;
    const Level& level = shared.level;
    out.bits.signedNumber(level.levelNo);
    out.bits.flag(level.locked);
    out.bits.flag(level.elementsFixedMode);
    out.bits.flag(level.switchMode);
    out.bits.signedNumber(level.stars);
    out.bits.signedNumber(level.starParts);
    out.optionalFloat32(level.starPower);
    const bool numberedFile = level.circuitEntry.fileName == std::to_string(level.levelNo);
    out.bits.flag(numberedFile);
    if (!numberedFile) out.string(level.circuitEntry.fileName);
    out.string(level.instructions);
    out.bits.number(static_cast<std::uint32_t>(level.elementLevelDataList.size()));
    std::vector<ElementLevelData> earlier;
    for (const ElementLevelData& part : level.elementLevelDataList) {
        writePart(out, part, earlier);
        earlier.push_back(part);
    }
    writeCircuit(out, level.circuitEntry.commandKVs, level.elementLevelDataList);
    writeCircuit(out, shared.solution.edits, level.elementLevelDataList);
    out.bits.number(static_cast<std::uint32_t>(shared.solution.taps.size()));
    BlockCursor cursor = kTapStart;
    for (const engine::Vec3& tap : shared.solution.taps) out.point(tap, cursor, false);

    const std::string compressed =
        out.text.empty() ? std::string() : deflateRaw(out.text, kDictionaryV2);
    const bool deflated = !out.text.empty() && compressed.size() < out.text.size();
    std::string payload;
    appendVarint(payload, std::uint64_t{out.text.size()} * 2 + (deflated ? 1 : 0));
    payload += deflated ? compressed : out.text;
    return payload + out.bits.bytes();
}

PayloadRead readPayloadV2(std::string_view payload) {
    const auto header = readVarint(payload);
    if (!header) return refused(kShareCodeDamaged);
    const std::uint64_t textBytes = *header / 2;
    const bool deflated = (*header & 1) != 0;
    if (textBytes > kMaxSharedTextBytes) return refused(kShareCodeTooBig);
    std::string text;
    if (deflated) {
        auto inflated = inflateRawPrefix(payload, kDictionaryV2, textBytes);
        if (!inflated || inflated->bytes.size() != textBytes) return refused(kShareCodeDamaged);
        text = std::move(inflated->bytes);
        payload.remove_prefix(inflated->used);
    } else {
        if (textBytes > payload.size()) return refused(kShareCodeDamaged);
        text = payload.substr(0, textBytes);
        payload.remove_prefix(textBytes);
    }
    FieldReader in{BitReader(payload), text};
    auto shared = readFields(in);
    if (!shared || !in.text.empty() || !in.bits.atEnd()) return refused(kShareCodeDamaged);
    // The record is held to the rules of the save reader (stars from 0 to 3, goals of 0 or
    // more, names within their limit, texts as UTF-8) by reading it back from the JSON the game
    // writes for it, as the record of a version 1 code was read. The prepared circuit, which the
    // circuit checks read item by item, stays out of that JSON: it is most of a long code.
    std::string prepared = std::move(shared->level.circuitEntry.commandKVs);
    shared->level.circuitEntry.commandKVs.clear();
    ReadResult<Level> level = parseLevel(toJson(shared->level));
    if (!level) return refused(std::string(kShareCodeUnusable) + level.error);
    shared->level = std::move(*level.value);
    shared->level.circuitEntry.commandKVs = std::move(prepared);
    return {std::move(shared), {}};
}

}  // namespace game::detail
