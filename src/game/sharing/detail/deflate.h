#pragma once
// zlib's raw deflate with a preset dictionary: a short text compresses well only when its
// common phrases are already known to both ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::detail {

std::string deflateRaw(std::string_view bytes, std::string_view dictionary);

// The bytes, or none when the stream is damaged, does not end where the input does, or would
// inflate past `limit` bytes (inflating stops there, so a small input that expands without end
// costs no more than the limit).
std::optional<std::string> inflateRaw(std::string_view compressed, std::string_view dictionary,
                                      std::size_t limit);

// As inflateRaw, for a stream followed by other bytes: the bytes, and how much of the input the
// stream took.
struct Inflated {
    std::string bytes;
    std::size_t used = 0;
};
std::optional<Inflated> inflateRawPrefix(std::string_view input, std::string_view dictionary,
                                         std::size_t limit);

std::uint32_t crc32Of(std::string_view bytes);

}  // namespace game::detail
