#pragma once
// A level's text with its numbers taken out: every run of digits becomes one marker byte in the
// text, and its value goes, as one byte when it fits, into a list after it. Positions and values
// differ in every command while the words around them repeat, so deflate finds far longer
// matches in the marked text, and the numbers cost a byte each instead of their digits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game::detail {

// The text must hold no marker byte (0); JSON and circuit strings never do.
std::string packText(std::string_view text);

// The text again, or none when the bytes are not a packed text or it would be longer than
// `limit` bytes.
std::optional<std::string> unpackText(std::string_view packed, std::size_t limit);

}  // namespace game::detail
