#pragma once
// The text of a version 1 code had its numbers taken out: every run of digits was one marker
// byte in the text, and its value went, as one byte when it fits, into a list after it
// (positions and values differ in every command while the words around them repeat, so deflate
// found far longer matches in the marked text).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game::detail {

// The text again, or none when the bytes are not a packed text or it would be longer than
// `limit` bytes.
std::optional<std::string> unpackText(std::string_view packed, std::size_t limit);

}  // namespace game::detail
