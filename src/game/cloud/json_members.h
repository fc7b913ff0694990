#pragma once
// The children of a JSON object, each with its own text, so every child is read by the same
// reader as a file would be (numbers are never re-printed on the way).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JsonMember {
    std::string key;
    std::string_view text;  // the member's value, a view into the document
};

// Members sorted by key; none when the document is not valid JSON or not an object.
std::optional<std::vector<JsonMember>> objectMembers(std::string_view document);

}  // namespace game
