/*
 * Turns cleaned text into the capital form of a short code or refuses it: "abcd2345" becomes
 * "ABCD2345", while "abcd2340" gives none, since 0 is outside the alphabet.
 */
#include "game/sharing/short_code.h"

#include "game/sharing/share_code.h"

namespace game {

std::optional<std::string> shortCodeOf(std::string_view cleaned) {
    if (cleaned.size() != kShortCodeChars) return std::nullopt;
    std::string code;
    for (const char c : cleaned) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (kShortCodeAlphabet.find(upper) == std::string_view::npos) return std::nullopt;
        code += upper;
    }
    return code;
}

}  // namespace game
