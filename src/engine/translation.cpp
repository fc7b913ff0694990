/*
 * Loads .mo catalogues and turns English text into the chosen language. Parsing feeds entries to
 * add(), which keeps plain texts in a hash map and texts with holes in an ordered pattern list.
 * translate() splits its input into lines and looks each one up; a lookup tries the map, then the
 * patterns, then the number rule, and looks captured parts up the same way. The language code, its
 * catalogue and the list of missed texts live in one static state, which useLanguage() sets and
 * which translate() and decimalText() consult.
 */
#include "engine/translation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine {
namespace {

constexpr std::uint32_t kMoMagic = 0x950412de;
constexpr std::string_view kHole = "{}";

// A text with n holes gives n + 1 pieces, some perhaps empty: "Circuit {} deleted" gives "Circuit
// " and " deleted", and "{}" gives two empty ones. The result is never empty, so front() and
// back() can be used on it.
std::vector<std::string> splitAtHoles(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (true) {
        const std::size_t hole = text.find(kHole, at);
        pieces.emplace_back(text.substr(at, hole == std::string_view::npos ? hole : hole - at));
        if (hole == std::string_view::npos) return pieces;
        at = hole + kHole.size();
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "7.05", "2.2 V", "1.8-2.2V", "1.5–2.5 V", "4.7kΩ", "-0.50 mA": a number, maybe a range (a dash
// or a minus sign may be a character beyond ASCII), and its unit.
bool isQuantity(std::string_view text) {
    // Walks back over the unit to the last digit. A dot or sign met on the way rejects the text,
    // so "2.2 V" passes this step and "Level 3." does not.
    std::size_t end = text.size();
    while (end > 0 && !isDigit(text[end - 1])) {
        const char c = text[end - 1];
        if (c == '.' || c == '-' || c == '+') return false;
        --end;
    }
    bool digit = false;
    // Up to the last digit, ASCII letters are refused, so "R2 5" is no quantity; bytes of 0x80 and
    // above pass, which lets a UTF-8 dash through.
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digit = true;
        } else if (c != '.' && c != '-' && c != '+' && c != ' ' &&
                   static_cast<unsigned char>(c) < 0x80) {
            return false;
        }
    }
    return digit;
}

std::string withSeparator(std::string text, char separator) {
    if (separator == '.') return text;
    // Only a dot with a digit on both sides changes: "1.8-2.2V" becomes "1,8-2,2V", while a dot
    // that ends a sentence stays.
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && isDigit(text[i - 1]) && isDigit(text[i + 1])) text[i] = separator;
    return text;
}

struct Current {
    std::string code = "en";
    std::optional<Catalogue> catalogue;
    std::vector<std::string> untranslated;
};

// Two ASCII letters in a row count as a word, so "red" does and "5 V" does not.
bool hasWord(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (letter(text[i]) && letter(text[i + 1])) return true;
    }
    return false;
}

Current& current() {
    static Current state;
    return state;
}

// Builds the word byte by byte, so neither alignment nor the host's byte order matters. Bytes 01
// 02 03 04 give 0x04030201, or 0x01020304 when swapped. The caller must make sure that four bytes
// exist at the position.
std::uint32_t readWord(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        word |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return word;
}

}  // namespace

std::optional<Catalogue> Catalogue::parseMo(std::string_view bytes, std::string& error) {
    // The fixed header is seven 32-bit words, so this check covers the header reads below.
    if (bytes.size() < 28) {
        error = "too short for a catalogue";
        return std::nullopt;
    }
    bool swapped = false;
    // The magic number also tells the byte order: if it only matches when read the other way
    // round, all later words are read that way too.
    if (readWord(bytes, 0, false) != kMoMagic) {
        swapped = true;
        if (readWord(bytes, 0, true) != kMoMagic) {
            error = "not a .mo catalogue";
            return std::nullopt;
        }
    }
    // The upper 16 bits hold the major revision; 0 and 1 are accepted with any minor revision.
    if ((readWord(bytes, 4, swapped) >> 16) > 1) {
        error = "a .mo revision this game cannot read";
        return std::nullopt;
    }
    // Held in 64 bits so that the bounds sums cannot wrap: a count of 0x20000000 times 8 would be
    // 0 in 32 bits and pass the check.
    const std::uint64_t count = readWord(bytes, 8, swapped);
    const std::uint64_t originals = readWord(bytes, 12, swapped);
    const std::uint64_t translations = readWord(bytes, 16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        error = "its tables run past its end";
        return std::nullopt;
    }
    // Each table row is a length followed by an offset. The string is a view into the input,
    // copied only when it is added.
    const auto text = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = readWord(bytes, table + i * 8, swapped);
        const std::uint64_t offset = readWord(bytes, table + i * 8 + 4, swapped);
        if (offset + length > bytes.size()) return std::nullopt;
        return bytes.substr(offset, length);
    };
    Catalogue catalogue;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto english = text(originals, i);
        const auto translated = text(translations, i);
        if (!english || !translated) {
            error = "entry " + std::to_string(i) + " runs past its end";
            return std::nullopt;
        }
        // The header (empty source text) is metadata; a plural keeps its first form.
        if (english->empty() || translated->empty()) continue;
        // Plural forms are separated by NUL. Without one, find() returns npos and substr() keeps
        // the whole string.
        catalogue.add(std::string(english->substr(0, english->find('\0'))),
                      std::string(translated->substr(0, translated->find('\0'))));
    }
    return catalogue;
}

std::optional<Catalogue> Catalogue::readMo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto catalogue = parseMo(bytes, error);
    if (!catalogue) error = file.string() + ": " + error;
    return catalogue;
}

// For a repeated source text the plain map keeps the last translation, whereas among patterns the
// one added first is met first.
void Catalogue::add(std::string english, std::string translated) {
    if (english.find(kHole) == std::string::npos) {
        exact_[std::move(english)] = std::move(translated);
        return;
    }
    // The entry with the most fixed text is tried first: "★ Stars: {}." before "★ {}".
    Pattern pattern{splitAtHoles(english), std::move(translated)};
    const auto fixed = [](const Pattern& p) {
        std::size_t length = 0;
        for (const std::string& piece : p.pieces) length += piece.size();
        return length;
    };
    // The strict comparison places a new pattern after those with equally much fixed text, so ties
    // keep their order of insertion.
    const auto at = std::find_if(patterns_.begin(), patterns_.end(),
                                 [&](const Pattern& p) { return fixed(p) < fixed(pattern); });
    patterns_.insert(at, std::move(pattern));
}

std::optional<std::string> Catalogue::find(std::string_view english,
                                           std::vector<std::string>* unknownParts) const {
    if (const auto found = exact_.find(std::string(english)); found != exact_.end())
        return found->second;
    for (const Pattern& pattern : patterns_) {
        const std::string& first = pattern.pieces.front();
        const std::string& last = pattern.pieces.back();
        // The length test keeps the prefix and suffix from sharing characters: "ab{}ba" must not
        // match "aba".
        if (english.size() < first.size() + last.size() || !english.starts_with(first) ||
            !english.ends_with(last))
            continue;
        // Each piece in order, the holes between them; the last piece closes the text.
        std::vector<std::string> captured;
        std::size_t at = first.size();
        const std::size_t end = english.size() - last.size();
        bool matched = true;
        for (std::size_t i = 1; i + 1 < pattern.pieces.size(); ++i) {
            // Takes the leftmost occurrence and never backtracks: "{}: {}" on "a: b: c" captures
            // "a" and then "b: c".
            const std::size_t piece = english.find(pattern.pieces[i], at);
            // A piece found right at the start position would leave its hole empty, which is no
            // match. A pattern with two adjacent holes therefore never matches.
            if (piece == std::string_view::npos || piece > end || piece == at) {
                matched = false;
                break;
            }
            captured.emplace_back(english.substr(at, piece - at));
            at = piece + pattern.pieces[i].size();
        }
        // The last hole must hold at least one character as well.
        if (!matched || at >= end) continue;
        captured.emplace_back(english.substr(at, end - at));
        std::string result;
        std::size_t hole = 0;
        const std::vector<std::string> pieces = splitAtHoles(pattern.translated);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            result += pieces[i];
            // The translation may have a different number of holes: extra ones stay empty, and
            // surplus captures are dropped.
            if (i + 1 < pieces.size() && hole < captured.size()) {
                // A captured part the catalogue knows ("red", "3 parts or fewer") is
                // translated too; a number takes the separator.
                const std::string& part = captured[hole++];
                std::optional<std::string> known = find(part, unknownParts);
                // A captured number is never reported, because the lookup answers quantities
                // itself.
                if (!known && unknownParts) unknownParts->push_back(part);
                result += known.value_or(part);
            }
        }
        return result;
    }
    // Comes last, so a catalogue entry for a quantity takes precedence over the separator rule.
    if (isQuantity(english)) return withSeparator(std::string(english), decimalSeparator);
    return std::nullopt;
}

const std::vector<GameLanguage>& gameLanguages() {
    static const std::vector<GameLanguage> languages = {
        {"en", "English", '.'},
        {"es", "Espa\xC3\xB1ol", ','},
    };
    return languages;
}

bool isGameLanguage(const std::string& code) {
    for (const GameLanguage& language : gameLanguages())
        if (code == language.code) return true;
    return false;
}

std::string systemLanguage(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang) {
    // LANGUAGE is a list of preferences ("es:en"), honoured only with a locale set, as gettext
    // does; the others name one locale ("es_ES.UTF-8").
    const char* locale = nullptr;
    // The first variable that is set and not empty wins; an empty one counts as unset.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            locale = value;
            break;
        }
    }
    std::vector<std::string> wanted;
    if (language && *language && locale && std::string_view(locale) != "C") {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            wanted.emplace_back(list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    // Added after the LANGUAGE entries, so it decides only when none of them names a language of
    // the game.
    if (locale) wanted.emplace_back(locale);
    for (const std::string& entry : wanted) {
        // Cuts territory, encoding and modifier: "es_ES.UTF-8" becomes "es". A plain "es" has none
        // of them and stays whole.
        std::string code = entry.substr(0, entry.find_first_of("_.@"));
        if (isGameLanguage(code)) return code;
    }
    return "en";
}

std::string systemLanguage() {
    return systemLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::filesystem::path cataloguePath(const std::filesystem::path& localeDir,
                                    const std::string& code) {
    return localeDir / code / "LC_MESSAGES" / "voltwork.mo";
}

void useLanguage(const std::string& code, std::optional<Catalogue> catalogue) {
    Current& state = current();
    state.code = code;
    state.catalogue = std::move(catalogue);
    // Without a catalogue there is no separator to set, and numbers keep their dot.
    if (!state.catalogue) return;
    for (const GameLanguage& language : gameLanguages())
        if (code == language.code) state.catalogue->decimalSeparator = language.decimalSeparator;
}

const std::string& currentLanguage() {
    return current().code;
}

std::string translate(std::string_view english) {
    Current& state = current();
    // Returning here also means that nothing is noted as untranslated while no catalogue is
    // loaded.
    if (!state.catalogue) return std::string(english);
    // A message of several lines is several messages.
    if (const std::size_t newline = english.find('\n'); newline != std::string_view::npos)
        return translate(english.substr(0, newline)) + "\n" +
               translate(english.substr(newline + 1));
    // Once the list is full, new texts are dropped until takeUntranslated() empties it.
    constexpr std::size_t kMostKept = 1000;  // names typed by the player are texts too
    const auto note = [&state](std::string_view text) {
        if (state.untranslated.size() < kMostKept && hasWord(text) &&
            std::find(state.untranslated.begin(), state.untranslated.end(), text) ==
                state.untranslated.end())
            state.untranslated.emplace_back(text);
    };
    std::vector<std::string> unknownParts;
    if (auto found = state.catalogue->find(english, &unknownParts)) {
        // The sentence itself was found, but its unknown captured parts appear in English within
        // it, so they are noted.
        for (const std::string& part : unknownParts) note(part);
        return std::move(*found);
    }
    note(english);
    return std::string(english);
}

// Leaves an empty list behind, so a text missed again later is reported again.
std::vector<std::string> takeUntranslated() {
    return std::exchange(current().untranslated, {});
}

// With ',' as separator, 2.5 at two decimals gives "2,50". The buffer limits the result to 63
// characters.
std::string decimalText(double value, int decimals) {
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
    const Current& state = current();
    return withSeparator(number, state.catalogue ? state.catalogue->decimalSeparator : '.');
}

}  // namespace engine
