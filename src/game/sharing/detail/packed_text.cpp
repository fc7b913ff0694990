#include "game/sharing/detail/packed_text.h"

#include <cstdint>

namespace game::detail {
namespace {

constexpr char kNumberMarker = '\0';
// A value below this is one byte; others are this byte and then the value in 7-bit groups.
constexpr unsigned kOneByteValues = 255;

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
            // Runs of ten digits or more, and those led by a zero, stayed digits in the text.
            if (!value || *value == 0 || *value > 999'999'999) return std::nullopt;
            text += std::to_string(*value);
        }
        if (text.size() > limit) return std::nullopt;
    }
    if (reader.at != packed.size()) return std::nullopt;
    return text;
}

}  // namespace game::detail
