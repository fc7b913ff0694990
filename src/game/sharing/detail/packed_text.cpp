#include "game/sharing/detail/packed_text.h"

#include <cstdint>

namespace game::detail {
namespace {

constexpr char kNumberMarker = '\0';
// Runs longer than this stay digits in the text, so every value fits 32 bits.
constexpr std::size_t kMaxDigits = 9;
// A value below this is one byte; others are this byte and then the value in 7-bit groups.
constexpr unsigned kOneByteValues = 255;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void appendVarint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;

    std::optional<std::uint32_t> varint() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= bytes.size()) return std::nullopt;
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return std::nullopt;
    }
    std::optional<std::uint32_t> number() {
        if (at >= bytes.size()) return std::nullopt;
        const auto first = static_cast<unsigned char>(bytes[at++]);
        if (first < kOneByteValues) return first;
        return varint();
    }
};

}  // namespace

std::string packText(std::string_view text) {
    std::string marked;
    std::string numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            marked += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        const std::string_view run = text.substr(i, end - i);
        // A leading zero, a lone zero (kept as text, where deflate repeats it for free) and long
        // runs are left as they are: only runs that print back the same way are taken out.
        if (run.front() == '0' || run.size() > kMaxDigits) {
            marked += run;
        } else {
            marked += kNumberMarker;
            std::uint32_t value = 0;
            for (const char digit : run)
                value = value * 10 + static_cast<std::uint32_t>(digit - '0');
            if (value < kOneByteValues) {
                numbers += static_cast<char>(value);
            } else {
                numbers += static_cast<char>(kOneByteValues);
                appendVarint(numbers, value);
            }
        }
        i = end;
    }
    std::string packed;
    appendVarint(packed, static_cast<std::uint32_t>(marked.size()));
    return packed + marked + numbers;
}

std::optional<std::string> unpackText(std::string_view packed, std::size_t limit) {
    Reader reader{packed};
    const auto markedSize = reader.varint();
    if (!markedSize || *markedSize > packed.size() - reader.at) return std::nullopt;
    const std::string_view marked = packed.substr(reader.at, *markedSize);
    reader.at += *markedSize;
    std::string text;
    for (const char c : marked) {
        if (c != kNumberMarker) {
            text += c;
        } else {
            const auto value = reader.number();
            if (!value || *value == 0 || *value > 999'999'999) return std::nullopt;
            text += std::to_string(*value);
        }
        if (text.size() > limit) return std::nullopt;
    }
    if (reader.at != packed.size()) return std::nullopt;
    return text;
}

}  // namespace game::detail
