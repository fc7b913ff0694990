/*
 * Turns JSON text into a SaveDAO or a Level in two stages. First parseRecord lets the parser drive
 * DocumentBuilder, which builds a document tree and keeps fractional numbers as text. Then the
 * read overloads, picked by the type of the field being filled, walk that tree with a Where chain
 * and throw Failure at the first bad value. entriesField catches a Failure for one list entry and
 * goes on to the next; any other Failure ends in parseRecord as the result's error. Reading moves
 * strings out of the tree, so a value can be read only once.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/number_chars.h"
#include "game/common/text_limits.h"
#include "game/save/record_json.h"
#include "game/save/stored_limits.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Numbers with a fraction or exponent are kept as their text until a field says how wide it
// is: read through a double first, "7.038531e-26" lands on the midpoint of two 32-bit floats
// and rounds to the wrong one, and the largest float's text lands just past the 32-bit range.
// The text is held as a binary value, which no JSON document can hold otherwise.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  public:
    using json_sax_dom_parser::json_sax_dom_parser;
    // The base has no virtual functions: this hides its number_float, and is called because
    // sax_parse works on the type of the pointer it is given. Whole numbers still go to the base,
    // except those past 64 bits, which the lexer also delivers here.
    bool number_float(double, const std::string& text) {
        Json::binary_t bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
        return binary(bytes);
    }
    // Returning false stops the parse; tooDeep() then tells why.
    bool start_object(std::size_t length) {
        // Counted before the base sees it, so a refused object never joins the tree and depth_
        // stays past the limit for tooDeep() to find. Objects and lists share one count: [{"a":[
        // stands at 3.
        return deeper() && json_sax_dom_parser::start_object(length);
    }
    bool start_array(std::size_t length) {
        return deeper() && json_sax_dom_parser::start_array(length);
    }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    bool tooDeep() const { return depth_ > kMaxJsonDepth; }

  private:
    bool deeper() { return ++depth_ <= kMaxJsonDepth; }
    int depth_ = 0;
};

std::string_view numberText(const Json& value) {
    const auto& bytes = value.get_binary();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The number's text parsed straight to T. A value too small for T is zero of its sign; one
// past T's range is none.
template <class T>
std::optional<T> parseNumberText(std::string_view text) {
    // For a float, 1e-50 fails the first parse, reads as a double below 1 and gives 0, while
    // -1e-50 gives -0. 1e39 also fails, but as a double it lies past the last bound and gives
    // none. The text must not be empty, because of front().
    const char* first = text.data();
    const char* last = text.data() + text.size();
    T value{};
    if (engine::parseChars(first, last, value).ec == std::errc{}) return value;
    const T sign = text.front() == '-' ? T{-1} : T{1};
    double wide = 0;
    // The lexer only passes finite numbers, so one out of a double's range is too small.
    if (engine::parseChars(first, last, wide).ec != std::errc{} || std::fabs(wide) < 1) {
        return std::copysign(T{0}, sign);
    }
    // Short of the midpoint between the largest float and the next power of two, a value
    // rounds to the largest float, though from_chars calls it out of range.
    if constexpr (std::is_same_v<T, float>) {
        if (std::fabs(wide) < 0x1.ffffffp+127) return sign * std::numeric_limits<float>::max();
    }
    return std::nullopt;
}

// Where a value sits in the document, as a chain up to the root; spelled out only for errors.
struct Where {
    // Points to the caller's Where on the stack, so a chain allocates nothing while reading goes
    // well, but must not be kept after the call.
    const Where* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    // Builds from the root outwards: key levels, index 2, key stars gives levels[2].stars. The
    // root has neither key nor index and gives an empty text, which fail() words as "the record".
    std::string text() const {
        std::string prefix = parent ? parent->text() : std::string();
        if (isIndex) return prefix + "[" + std::to_string(index) + "]";
        if (key.empty()) return prefix;
        return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
    }
};

// Not a std::exception: parseRecord and entriesField catch exactly this type while reading. The
// readers therefore check a value's kind before they get it, as a Json::exception thrown then
// would pass both by.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const Where& where, std::string_view expected) {
    const std::string at = where.text();
    throw Failure{(at.empty() ? std::string("the record") : at) + ": expected " +
                  std::string(expected)};
}

std::optional<double> namedFloat(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& s = value.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

std::int64_t readInteger(const Json& value, const Where& where, std::int64_t low,
                         std::int64_t high) {
    // Tested first because is_number_integer() is also true for unsigned values. Only the upper
    // bound is compared: callers pass a low of zero or less, and a high that is not negative,
    // which the cast would wrap.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(high)) fail(where, "an integer in range");
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < low || v > high) fail(where, "an integer in range");
        return v;
    }
    // Forms such as 1e3 or 7.0 arrive as text and count as integers if they have no fraction: 1e3
    // gives 1000, 7.5 is refused. A high of 2^63 - 1 becomes 2^63 as a double, so comparing with
    // it alone would let 2^63 through and overflow the cast below.
    if (value.is_binary()) {
        const double v = parseNumberText<double>(numberText(value))
                             .value_or(std::numeric_limits<double>::infinity());
        // 2^63 itself is the first double past the 64-bit range.
        if (v != std::trunc(v) || v < static_cast<double>(low) || v >= 9223372036854775808.0 ||
            v > static_cast<double>(high)) {
            fail(where, "an integer in range");
        }
        return static_cast<std::int64_t>(v);
    }
    fail(where, "an integer");
}

double readDouble(const Json& value, const Where& where) {
    if (value.is_number()) return value.get<double>();
    if (value.is_binary()) {
        if (auto parsed = parseNumberText<double>(numberText(value))) return *parsed;
        fail(where, "a number within 64-bit range");
    }
    if (auto named = namedFloat(value)) return *named;
    fail(where, "a number");
}

void read(Json& value, const Where& where, bool& out) {
    if (!value.is_boolean()) fail(where, "true or false");
    out = value.get<bool>();
}
void read(Json& value, const Where& where, std::int32_t& out) {
    out = static_cast<std::int32_t>(readInteger(value, where,
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}
void read(Json& value, const Where& where, std::int64_t& out) {
    out = readInteger(value, where, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max());
}
void read(Json& value, const Where& where, double& out) {
    out = readDouble(value, where);
}
void read(Json& value, const Where& where, float& out) {
    if (value.is_binary()) {
        const auto parsed = parseNumberText<float>(numberText(value));
        if (!parsed) fail(where, "a number within 32-bit range");
        out = *parsed;
    } else if (value.is_number()) {
        out = value.get<float>();  // whole numbers, rounded once
    } else if (auto named = namedFloat(value)) {
        out = static_cast<float>(*named);
    } else {
        fail(where, "a number");
    }
}
void read(Json& value, const Where& where, std::string& out) {
    if (!value.is_string()) fail(where, "a string");
    out = std::move(value.get_ref<std::string&>());  // the document is thrown away after reading
}
void read(Json& value, const Where& where, ElementType& out) {
    const auto kind =
        elementTypeFromInt(readInteger(value, where, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max()));
    if (!kind) fail(where, "a component kind from 0 to 9");
    out = *kind;
}

void read(Json& value, const Where& where, CircuitEntry& out);
void read(Json& value, const Where& where, ElementLevelData& out);
void read(Json& value, const Where& where, Level& out);
void read(Json& value, const Where& where, engine::Vec3& out);
void read(Json& value, const Where& where, LevelSolution& out);
void read(Json& value, const Where& where, OwnLevel& out);

// A value that may be absent: null (or no key) leaves it empty.
template <class T>
void read(Json& value, const Where& where, std::optional<T>& out) {
    // field() has already returned on null, so the value is created only when there is something
    // to read. A failed read leaves it half filled, but the Failure discards the entry around it.
    read(value, where, out.emplace());
}

// The longest list of each kind a record may hold.
constexpr std::size_t maxEntries(const ElementLevelData*) {
    return kMaxCriteriaPerLevel;
}
constexpr std::size_t maxEntries(const Level*) {
    return kMaxLevels;
}
constexpr std::size_t maxEntries(const CircuitEntry*) {
    return kMaxSavedCircuits;
}
constexpr std::size_t maxEntries(const OwnLevel*) {
    return kMaxOwnLevels;
}
constexpr std::size_t maxEntries(const engine::Vec3*) {
    return kMaxSolutionTaps;
}

template <class T>
void requireListWithin(const Json& value, const Where& where) {
    if (!value.is_array()) fail(where, "a list");
    // The null pointer is only a tag that picks the overload. A list type without its own
    // maxEntries does not compile, so a new kind of list cannot be read without a limit.
    constexpr std::size_t limit = maxEntries(static_cast<const T*>(nullptr));
    if (value.size() > limit)
        fail(where, "a list of at most " + std::to_string(limit) + " entries");
}

// One bad entry fails this whole list, and with it whatever holds the list; lists whose entries
// may fail singly go through entriesField instead.
template <class T>
void read(Json& value, const Where& where, std::vector<T>& out) {
    requireListWithin<T>(value, where);
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Where item{&where, {}, i, true};
        read(value[i], item, out.emplace_back());
    }
}

// Missing keys and nulls leave the field at its initial value.
template <class T>
void field(Json& object, const Where& where, std::string_view key, T& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    read(*it, Where{&where, key}, out);
}

// find() on a value that is not an object just answers end(), so without this check an entry such
// as 5 would read as one with its fields at their initial values.
void requireObject(const Json& value, const Where& where) {
    if (!value.is_object()) fail(where, "an object");
}

// The length counts bytes, not letters. storageProblem holds saved circuits to the same limit
// before writing; if the two differ, a save can be written whose circuits are dropped on reading.
void read(Json& value, const Where& where, CircuitEntry& out) {
    requireObject(value, where);
    field(value, where, "fileName", out.fileName);
    // No name the game stored is longer: the name dialog has never taken more.
    if (out.fileName.size() > kMaxStoredCircuitNameBytes)
        fail(Where{&where, "fileName"},
             "a name of at most " + std::to_string(kMaxStoredCircuitNameBytes) + " bytes");
    field(value, where, "commandKVs", out.commandKVs);
}

void read(Json& value, const Where& where, ElementLevelData& out) {
    requireObject(value, where);
    field(value, where, "elementType", out.elementType);
    field(value, where, "elementId", out.elementId);
    field(value, where, "useVoltageCutoff", out.useVoltageCutoff);
    field(value, where, "maxVoltage", out.maxVoltage);
    field(value, where, "minVoltage", out.minVoltage);
    field(value, where, "useCurrentCutOff", out.useCurrentCutOff);
    field(value, where, "minCurrent", out.minCurrent);
    field(value, where, "maxCurrent", out.maxCurrent);
    field(value, where, "checkForOnState", out.checkForOnState);
}

// The range checks also run when a key is missing, and the initial values pass them. levelNo is
// taken as it comes: whether it fits its place in the list is for levelsNumberedByPlace.
void read(Json& value, const Where& where, Level& out) {
    requireObject(value, where);
    field(value, where, "levelNo", out.levelNo);
    field(value, where, "instructions", out.instructions);
    field(value, where, "locked", out.locked);
    field(value, where, "stars", out.stars);
    if (out.stars < 0 || out.stars > kMaxStars) fail(Where{&where, "stars"}, "stars from 0 to 3");
    field(value, where, "elementsFixedMode", out.elementsFixedMode);
    field(value, where, "switchMode", out.switchMode);
    field(value, where, "starParts", out.starParts);
    if (out.starParts < 0) fail(Where{&where, "starParts"}, "a part count of 0 or more");
    field(value, where, "starPower", out.starPower);
    // NaN needs its own test because the float reader takes the string "NaN", and NaN < 0 is
    // false.
    if (!std::isfinite(out.starPower) || out.starPower < 0)
        fail(Where{&where, "starPower"}, "watts of 0 or more");
    field(value, where, "elementLevelDataList", out.elementLevelDataList);
    field(value, where, "circuitEntry", out.circuitEntry);
}

void read(Json& value, const Where& where, engine::Vec3& out) {
    // A third coordinate is refused, not ignored: [1, 2, 0] fails. A null coordinate fails too,
    // since it is read directly and not through field().
    if (!value.is_array() || value.size() != 2) fail(where, "a point [x, y]");
    read(value[0], Where{&where, {}, 0, true}, out.x);
    read(value[1], Where{&where, {}, 1, true}, out.y);
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) fail(where, "a point of finite numbers");
    out.z = 0;
}

void read(Json& value, const Where& where, LevelSolution& out) {
    requireObject(value, where);
    field(value, where, "edits", out.edits);
    field(value, where, "taps", out.taps);
}

// A failure anywhere inside, even in one tap of the solution, drops the whole own level, not just
// the part that failed.
void read(Json& value, const Where& where, OwnLevel& out) {
    requireObject(value, where);
    field(value, where, "name", out.name);
    if (out.name.size() > kMaxStoredCircuitNameBytes)
        fail(Where{&where, "name"},
             "a name of at most " + std::to_string(kMaxStoredCircuitNameBytes) + " bytes");
    field(value, where, "level", out.level);
    field(value, where, "solution", out.solution);
}

// The unnamed parameter only picks the overload. The name comes from the raw value, since the
// entry itself may be unreadable; without a usable name the place is given, counted from 1.
std::string entryName(const Json& value, const CircuitEntry&, std::size_t index) {
    if (value.is_object()) {
        const auto name = value.find("fileName");
        if (name != value.end() && name->is_string())
            return "the saved circuit \"" + name->get<std::string>() + "\"";
    }
    return "saved circuit " + std::to_string(index + 1);
}

std::string entryName(const Json& value, const OwnLevel&, std::size_t index) {
    if (value.is_object()) {
        const auto name = value.find("name");
        if (name != value.end() && name->is_string())
            return "your level \"" + name->get<std::string>() + "\"";
    }
    return "your level " + std::to_string(index + 1);
}

std::string entryName(const Json& value, const Level&, std::size_t index) {
    if (value.is_object()) {
        const auto number = value.find("levelNo");
        // A levelNo written as 3.0 is held as text, not as an integer, so such an entry is named
        // by its place.
        if (number != value.end() && number->is_number_integer())
            return "level " + std::to_string(number->get<std::int64_t>());
    }
    return "level entry " + std::to_string(index + 1);
}

// A list whose entries are read one by one: an entry that fails is left out and named.
template <class T>
void entriesField(Json& object, const Where& where, std::string_view key, std::vector<T>& out,
                  std::vector<DroppedEntry>& dropped) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    const Where list{&where, key};
    // Outside the try below: a value that is no list, or a list that is too long, refuses the
    // whole record rather than one entry.
    requireListWithin<T>(*it, list);
    out.clear();
    out.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        Json& item = (*it)[i];
        // Must come before read(), which moves the name out of the item.
        const std::string name = entryName(item, T{}, i);
        T entry;
        try {
            read(item, Where{&list, {}, i, true}, entry);
        } catch (const Failure& f) {
            dropped.push_back({name, f.message});
            // The entries that follow close up: when level 2 of 3 is dropped, level 3 sits at
            // index 1 and levelsNumberedByPlace answers false.
            continue;
        }
        out.push_back(std::move(entry));
    }
}

// Only these three lists can lose single entries; a wrong kind in a plain field refuses the whole
// record.
void read(Json& value, const Where& where, SaveDAO& out, std::vector<DroppedEntry>& dropped) {
    requireObject(value, where);
    entriesField(value, where, "savedCircuits", out.savedCircuits, dropped);
    entriesField(value, where, "levels", out.levels, dropped);
    field(value, where, "enableBannerAds", out.enableBannerAds);
    field(value, where, "enableInterstitialAds", out.enableInterstitialAds);
    field(value, where, "interstitialAddProbability", out.interstitialAddProbability);
    field(value, where, "levelVersion", out.levelVersion);
    field(value, where, "lastUpdatedDate", out.lastUpdatedDate);
    field(value, where, "maxSupportedVersionForLevelUpdates",
          out.maxSupportedVersionForLevelUpdates);
    // Saves from before My Levels have none.
    entriesField(value, where, "myLevels", out.myLevels, dropped);
}

// Gives parseRecord the same call for both record types. Nothing is dropped from a single level:
// one bad criterion refuses it all.
void read(Json& value, const Where& where, Level& out, std::vector<DroppedEntry>&) {
    read(value, where, out);
}

template <class Record>
ReadResult<Record> parseRecord(std::string_view text) {
    if (text.size() > kMaxRecordJsonBytes)
        return {std::nullopt,
                "the record is larger than " + std::to_string(kMaxRecordJsonBytes) +
                    " bytes, more than a save file can hold",
                {}};
    Json document;
    try {
        DocumentBuilder builder(document);
        // Syntax errors throw here, so a parse that stops without throwing has met the depth
        // limit. tooDeep() must be asked before anything is read, as the tree is then cut off part
        // way.
        Json::sax_parse(text.begin(), text.end(), &builder);
        if (builder.tooDeep())
            return {std::nullopt,
                    "the record is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels",
                    {}};
    } catch (const Json::exception& e) {
        // A number too large for any float is an out-of-range error, not a parse error.
        return {std::nullopt, std::string("not valid JSON: ") + e.what(), {}};
    }
    try {
        Record record;
        std::vector<DroppedEntry> dropped;
        read(document, Where{}, record, dropped);
        return {std::move(record), {}, std::move(dropped)};
    } catch (const Failure& f) {
        return {std::nullopt, f.message, {}};
    }
}

}  // namespace

ReadResult<SaveDAO> parseSaveDAO(std::string_view json) {
    return parseRecord<SaveDAO>(json);
}
ReadResult<Level> parseLevel(std::string_view json) {
    return parseRecord<Level>(json);
}

}  // namespace game
