/*
 * Scans a text for numbers and reports the first that equals a given resistance. For each number
 * it reads the digits, then an optional k or M, then an optional ohm word, and compares the scaled
 * value. A number that does not match is passed over and the scan goes on from the end of its
 * digits.
 */
#include "game/challenges/value_in_text.h"

#include <cctype>
#include <cmath>
#include <string>

namespace game {
namespace {

// The cast matters: isdigit is undefined for a negative char, which a UTF-8 byte can be.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool isLetter(char c) {
    // Bytes of a UTF-8 sequence count as letters: "Ω" and the like are handled on their own.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The position may equal the text's size, giving an empty piece, but must not exceed it, or substr
// throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view word) {
    return text.substr(at, word.size()) == word;
}

// The unit words that make a number a resistance; the longest first.
constexpr std::string_view kOhmWords[] = {"\u2126", "\u03a9", "ohms", "ohm", "Ohms", "Ohm"};

}  // namespace

std::optional<std::string> resistanceNamedIn(std::string_view text, float ohms) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Skips digits inside a name: in "R12" the 1 follows a letter and the 2 follows a digit.
        const bool startsNumber = isDigit(text[i]) && (i == 0 || !isLetter(text[i - 1])) &&
                                  (i == 0 || !isDigit(text[i - 1]));
        if (!startsNumber) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        std::string digits;
        // A separator belongs to the number only when a digit follows, so the full stop in "use
        // 220." stays out. A comma is read as a decimal point: "1,5k" gives 1.5, then 1500.
        while (i < text.size() &&
               (isDigit(text[i]) || ((text[i] == '.' || text[i] == ',') && i + 1 < text.size() &&
                                     isDigit(text[i + 1])))) {
            digits += text[i] == ',' ? '.' : text[i];
            ++i;
        }
        double value = std::stod(digits);
        std::size_t end = i;
        std::size_t at = i;
        while (at < text.size() && text[at] == ' ') ++at;
        bool multiplied = false;
        // The prefix counts only when no other word continues it, so the k of "5 kg" does not
        // multiply.
        if (at < text.size() && (text[at] == 'k' || text[at] == 'K' || text[at] == 'M') &&
            (at + 1 >= text.size() || !isLetter(text[at + 1]) ||
             startsWith(text, at + 1, "\u2126") || startsWith(text, at + 1, "\u03a9") ||
             startsWith(text, at + 1, "ohm"))) {
            value *= text[at] == 'M' ? 1e6 : 1e3;
            multiplied = true;
            end = ++at;
        }
        std::size_t unitAt = at;
        while (unitAt < text.size() && text[unitAt] == ' ') ++unitAt;
        bool unit = false;
        for (std::string_view word : kOhmWords) {
            if (startsWith(text, unitAt, word)) {
                unit = true;
                end = unitAt + word.size();
                break;
            }
        }
        // A number followed by another unit or word ("9 V", "3 mA", "2nd") is something else.
        const bool otherWord = !multiplied && !unit && at < text.size() && isLetter(text[at]);
        // The tolerance is a thousandth of the target: for 1000 ohms, 999 to 1001 match.
        if (!otherWord && std::fabs(value - ohms) <= 1e-3 * std::fabs(ohms)) {
            return std::string(text.substr(begin, end - begin));
        }
    }
    return std::nullopt;
}

}  // namespace game
