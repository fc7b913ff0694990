/*
 * Encodes bytes as padded base64 and decodes them strictly, giving no result for malformed text.
 * Both directions pack a group of three bytes or four characters into one integer and shift the
 * parts out, then treat a shorter last group separately. The decoder ignores white space around
 * the text but refuses it inside.
 */
#include "game/save/base64.h"

#include <array>
#include <cstdint>

namespace game {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Ints, not signed chars: -1 marks a byte outside the alphabet.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    // Rounds up to whole groups, so 4 bytes need 8 characters. Filling with '=' first means the
    // tail code writes only real characters.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const std::uint32_t n =
            std::uint32_t{in[i]} << 16 | std::uint32_t{in[i + 1]} << 8 | in[i + 2];
        o[0] = kAlphabet[n >> 18 & 63];
        o[1] = kAlphabet[n >> 12 & 63];
        o[2] = kAlphabet[n >> 6 & 63];
        o[3] = kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A single byte "M" (0x4D) gives the sextets 19 and 16, so the output is "TQ==".
        std::uint32_t n = std::uint32_t{in[i]} << 16;
        if (rest == 2) n |= std::uint32_t{in[i + 1]} << 8;
        o[0] = kAlphabet[n >> 18 & 63];
        o[1] = kAlphabet[n >> 12 & 63];
        if (rest == 2) o[2] = kAlphabet[n >> 6 & 63];
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A non-empty text has at least four characters here, so looking at the second last is within
    // bounds.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    // Each padding character stands for one missing byte: 8 characters with two of them give 6 - 2
    // = 4 bytes.
    std::string out(text.size() / 4 * 3 - padding, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* o = out.data();
    const std::size_t fullQuads = text.size() / 4 - (padding > 0 ? 1 : 0);
    for (std::size_t q = 0; q < fullQuads; ++q, in += 4, o += 3) {
        const int a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        // A -1 from the table makes the whole OR negative, so one test covers four characters. '='
        // is outside the alphabet, so padding before the last group fails here.
        if ((a | b | c | d) < 0) return std::nullopt;
        const auto n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        o[0] = static_cast<char>(n >> 16 & 0xFF);
        o[1] = static_cast<char>(n >> 8 & 0xFF);
        o[2] = static_cast<char>(n & 0xFF);
    }
    if (padding > 0) {
        const int a = kDecode[in[0]], b = kDecode[in[1]];
        const int c = padding == 2 ? 0 : kDecode[in[2]];
        if ((a | b | c) < 0) return std::nullopt;
        // "TQ==" gives 0x4D0000 and decodes to "M"; "TR==" gives 0x4D1000, whose low bits are not
        // zero, and is refused.
        const auto n = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6);
        // Bits that padding leaves unused must be zero, or two texts would decode the same.
        if ((n & (padding == 2 ? 0xFFFFu : 0xFFu)) != 0) return std::nullopt;
        o[0] = static_cast<char>(n >> 16 & 0xFF);
        if (padding == 1) o[1] = static_cast<char>(n >> 8 & 0xFF);
    }
    return out;
}

}  // namespace game
