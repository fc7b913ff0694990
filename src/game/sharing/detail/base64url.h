#pragma once
// Base64 in the URL- and filename-safe alphabet (A-Z a-z 0-9 - _), without padding, so a code
// can stand in a link's fragment. The reader takes only the one text the writer gives for each
// byte string: a changed character never reads as the same bytes.
#include <optional>
#include <string>
#include <string_view>

namespace game::detail {

std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);
bool isBase64UrlCharacter(char c);

}  // namespace game::detail
