/*
 * Builds the compact JSON text of a record by appending to one string. toJson calls serialise,
 * which makes a Writer over that string and hands it to the write overload for the record's type;
 * that overload writes its keys in turn and passes the same Writer on to nested records. The key
 * names must match those the reader looks up. storageProblem writes nothing: it compares a record
 * and its finished text with the stored limits, so toJson has to run first.
 */
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/common/float_text.h"
#include "game/common/text_limits.h"
#include "game/save/record_json.h"
#include "game/save/stored_limits.h"

namespace game {
namespace {

// One flag, first_, decides the commas between keys, with no stack for nesting: an opening brace
// sets it and the first key clears it. In {"a":{"b":1},"c":2} the inner begin() sets it, b clears
// it, and c gets its comma. A new method that closes a value must leave it false.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    void begin() {
        out_ += '{';
        first_ = true;
    }
    void end() {
        out_ += '}';
        first_ = false;
    }
    // The name goes out unescaped, so it must hold no quotes, backslashes or control characters.
    void key(std::string_view name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    // A string literal passed to value() would land here and be written as true, since a pointer
    // converts to bool ahead of std::string.
    void value(bool v) { out_ += v ? "true" : "false"; }
    void value(std::int64_t v) { appendChars(v); }
    void value(std::int32_t v) { appendChars(v); }
    void value(float v) { appendFloating(v); }
    void value(double v) { appendFloating(v); }
    void value(const std::string& v) {
        // Invalid UTF-8 cannot be written as JSON; replacing it keeps the rest of the text.
        out_ += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    void null() {
        out_ += "null";
        first_ = false;
    }
    // A point on the board as [x, y]; taps lie on the board's plane.
    void point(float x, float y) {
        out_ += '[';
        appendFloating(x);
        out_ += ',';
        appendFloating(y);
        out_ += ']';
    }
    // Commas between items are written here, as key() handles only those between keys; first_ is
    // cleared at the end for the key that follows.
    template <class T, class Fn>
    void array(const std::vector<T>& items, Fn&& writeItem) {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ',';
            writeItem(items[i]);
        }
        out_ += ']';
        first_ = false;
    }

  private:
    template <class T>
    void appendChars(T v) {
        // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so to_chars
        // cannot run out of room and its error code is not looked at.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        out_.append(buffer, result.ptr);
    }
    // A template so that a float is formatted as a float: widened to double first, 0.1 would come
    // out as 0.10000000149011612.
    template <class T>
    void appendFloating(T v) {
        // JSON has no token for these; the reader accepts the names back as strings.
        if (std::isnan(v)) {
            out_ += "\"NaN\"";
            return;
        }
        if (std::isinf(v)) {
            out_ += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
            return;
        }
        out_ += formatShortest(v);
    }

    std::string& out_;
    bool first_ = true;
};

void write(Writer& w, const CircuitEntry& entry) {
    w.begin();
    w.key("fileName");
    w.value(entry.fileName);
    w.key("commandKVs");
    w.value(entry.commandKVs);
    w.end();
}

void write(Writer& w, const ElementLevelData& data) {
    w.begin();
    w.key("elementType");
    // Stored as a number that the reader turns back with elementTypeFromInt, so renumbering the
    // kinds would change what existing saves mean.
    w.value(static_cast<std::int32_t>(data.elementType));
    w.key("elementId");
    w.value(data.elementId);
    w.key("useVoltageCutoff");
    w.value(data.useVoltageCutoff);
    w.key("maxVoltage");
    w.value(data.maxVoltage);
    w.key("minVoltage");
    w.value(data.minVoltage);
    w.key("useCurrentCutOff");
    w.value(data.useCurrentCutOff);
    w.key("minCurrent");
    w.value(data.minCurrent);
    w.key("maxCurrent");
    w.value(data.maxCurrent);
    w.key("checkForOnState");
    w.value(data.checkForOnState);
    w.end();
}

void write(Writer& w, const Level& level) {
    w.begin();
    w.key("levelNo");
    w.value(level.levelNo);
    w.key("instructions");
    w.value(level.instructions);
    w.key("locked");
    w.value(level.locked);
    w.key("stars");
    w.value(level.stars);
    w.key("elementsFixedMode");
    w.value(level.elementsFixedMode);
    w.key("switchMode");
    w.value(level.switchMode);
    w.key("starParts");
    w.value(level.starParts);
    w.key("starPower");
    w.value(level.starPower);
    w.key("elementLevelDataList");
    w.array(level.elementLevelDataList, [&](const ElementLevelData& d) { write(w, d); });
    w.key("circuitEntry");
    write(w, level.circuitEntry);
    w.end();
}

void write(Writer& w, const LevelSolution& solution) {
    w.begin();
    w.key("edits");
    w.value(solution.edits);
    w.key("taps");
    // The tap's z is left out; the reader sets it to 0.
    w.array(solution.taps, [&](const engine::Vec3& tap) { w.point(tap.x, tap.y); });
    w.end();
}

void write(Writer& w, const OwnLevel& own) {
    w.begin();
    w.key("name");
    w.value(own.name);
    w.key("level");
    write(w, own.level);
    w.key("solution");
    if (own.solution) {
        write(w, *own.solution);
    } else {
        // The key is written even without a solution; the reader treats null like a missing key
        // and leaves the optional empty.
        w.null();
    }
    w.end();
}

void write(Writer& w, const SaveDAO& record) {
    w.begin();
    w.key("savedCircuits");
    w.array(record.savedCircuits, [&](const CircuitEntry& e) { write(w, e); });
    w.key("levels");
    w.array(record.levels, [&](const Level& l) { write(w, l); });
    w.key("enableBannerAds");
    w.value(record.enableBannerAds);
    w.key("enableInterstitialAds");
    w.value(record.enableInterstitialAds);
    w.key("interstitialAddProbability");
    w.value(record.interstitialAddProbability);
    w.key("levelVersion");
    w.value(record.levelVersion);
    w.key("lastUpdatedDate");
    w.value(record.lastUpdatedDate);
    w.key("maxSupportedVersionForLevelUpdates");
    w.value(record.maxSupportedVersionForLevelUpdates);
    w.key("myLevels");
    w.array(record.myLevels, [&](const OwnLevel& own) { write(w, own); });
    w.end();
}

template <class Record>
std::string serialise(const Record& record) {
    std::string out;
    Writer w(out);
    write(w, record);
    return out;
}

}  // namespace

std::string toJson(const SaveDAO& record) {
    return serialise(record);
}
std::string toJson(const Level& level) {
    return serialise(level);
}

// json must be the text of this very record: only its size is used, and nothing compares the two.
// The first limit found broken is the one reported.
std::optional<std::string> storageProblem(const SaveDAO& record, std::string_view json) {
    const auto tooMany = [](std::size_t count, std::size_t limit, const char* what) {
        return std::to_string(count) + " " + what + ", more than the " + std::to_string(limit) +
               " a save holds";
    };
    if (record.levels.size() > kMaxLevels)
        return tooMany(record.levels.size(), kMaxLevels, "levels");
    if (record.savedCircuits.size() > kMaxSavedCircuits)
        return tooMany(record.savedCircuits.size(), kMaxSavedCircuits, "saved circuits");
    for (const Level& level : record.levels) {
        // Read back, a level over this limit would be dropped while the rest of the save loaded,
        // so it is reported here before it can be lost.
        if (level.elementLevelDataList.size() > kMaxCriteriaPerLevel)
            return "level " + std::to_string(level.levelNo) + " has " +
                   tooMany(level.elementLevelDataList.size(), kMaxCriteriaPerLevel, "criteria");
        if (level.circuitEntry.fileName.size() > kMaxStoredCircuitNameBytes)
            return "level " + std::to_string(level.levelNo) + " has a circuit name longer than " +
                   std::to_string(kMaxStoredCircuitNameBytes) + " bytes";
    }
    if (record.myLevels.size() > kMaxOwnLevels)
        return tooMany(record.myLevels.size(), kMaxOwnLevels, "levels of your own");
    for (const OwnLevel& own : record.myLevels) {
        if (own.name.size() > kMaxStoredCircuitNameBytes)
            return "one of your levels has a name longer than " +
                   std::to_string(kMaxStoredCircuitNameBytes) + " bytes";
        if (own.level.elementLevelDataList.size() > kMaxCriteriaPerLevel)
            return "your level \u201c" + own.name + "\u201d has " +
                   tooMany(own.level.elementLevelDataList.size(), kMaxCriteriaPerLevel, "criteria");
        if (own.solution && own.solution->taps.size() > kMaxSolutionTaps)
            return "your level \u201c" + own.name + "\u201d has " +
                   tooMany(own.solution->taps.size(), kMaxSolutionTaps, "switch taps");
    }
    for (const CircuitEntry& entry : record.savedCircuits) {
        if (entry.fileName.size() > kMaxStoredCircuitNameBytes)
            return "a saved circuit has a name longer than " +
                   std::to_string(kMaxStoredCircuitNameBytes) + " bytes";
    }
    // The test is on the JSON, but the message gives the size in the file: four bytes for each
    // started group of three, rounded up to whole MB. By this sum 3,145,728 bytes of JSON come to
    // 4 MB, and one byte more to 5.
    if (json.size() > kMaxRecordJsonBytes)
        return "it would take " +
               std::to_string(((json.size() + 2) / 3 * 4 + (1 << 20) - 1) >> 20) +
               " MB, more than the " + std::to_string(kMaxSaveFileBytes >> 20) +
               " MB a save file may hold";
    return std::nullopt;
}

}  // namespace game
