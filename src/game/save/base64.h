#pragma once
// Base64 with the standard alphabet and "=" padding.
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string base64Encode(std::string_view bytes);
// None for anything that is not canonical padded Base64; surrounding whitespace is allowed,
// since a hand-edited file often gains a final line break.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace game
