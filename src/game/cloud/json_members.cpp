/*
 * Splits a JSON object into its members while keeping each value's original text. The nlohmann
 * parser first accepts the whole document, then a small scanner walks the same bytes and cuts out
 * keys and values. The views it returns point into the caller's document, which must outlive them.
 */
#include "game/cloud/json_members.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The scanner below walks a document the JSON parser has already accepted, so it only needs
// to find where strings and nested values end.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    char peek() {
        skipSpace();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void take() { ++at_; }

    // Called with the cursor on the opening quote, and returns the literal with both quotes. A
    // backslash skips two characters, so an escaped quote does not end the string. There is no
    // bounds check: the loop relies on the parser having accepted the document.
    std::string_view string() {
        const std::size_t start = at_++;
        while (text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        return text_.substr(start, ++at_ - start);
    }

    std::string_view value() {
        skipSpace();
        const std::size_t start = at_;
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // Strings are skipped whole, so a brace or comma inside one changes neither the depth
            // nor the end of the value.
            if (c == '"') {
                string();
                continue;
            }
            // The comma or brace that ends the value is left unread for the loop in objectMembers.
            // In {"b": 1.50 , "a":[2,3]} the value of b ends at the first comma and is trimmed to
            // 1.50, while the comma in [2,3] lies at depth 1 and is passed over.
            if (depth == 0 && (c == ',' || c == '}')) break;
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++at_;
        }
        std::size_t end = at_;
        while (end > start && isSpace(text_[end - 1])) --end;
        return text_.substr(start, end - start);
    }

  private:
    void skipSpace() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<JsonMember>> objectMembers(std::string_view document) {
    if (!nlohmann::json::accept(document)) return std::nullopt;
    Scanner scan(document);
    if (scan.peek() != '{') return std::nullopt;
    scan.take();
    std::vector<JsonMember> members;
    while (scan.peek() != '}') {
        if (scan.peek() == ',') scan.take();
        scan.peek();
        // Keys may hold escapes; the parser decodes them.
        std::string key = nlohmann::json::parse(scan.string()).get<std::string>();
        scan.peek();  // the ':' after the key
        scan.take();
        members.push_back({std::move(key), scan.value()});
    }
    // Keys compare as bytes, so "10" comes before "2". Equal keys all stay, in document order,
    // because the sort is stable.
    std::stable_sort(members.begin(), members.end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
    return members;
}

}  // namespace game
