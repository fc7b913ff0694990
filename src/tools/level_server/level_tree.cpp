/*
 * Turns request paths into key lists and decides whether a body may be stored under one. A caller
 * can pass the length of the list from treePathOf to jsonProblem as depthAbove, so that path and
 * body count against one depth limit. Both work on the text alone and keep no state; a refusal is
 * nullopt from the first and a message from the second.
 */
#include "tools/level_server/level_tree.h"

#include <nlohmann/json.hpp>

#include "game/save/stored_limits.h"

namespace level_server {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kSuffix = ".json";
constexpr std::size_t kMaxKeyBytes = 128;

bool validKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (const char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<TreePath> treePathOf(std::string_view requestPath) {
    if (!requestPath.starts_with('/') || !requestPath.ends_with(kSuffix)) return std::nullopt;
    std::string_view rest = requestPath.substr(1, requestPath.size() - 1 - kSuffix.size());
    TreePath path;
    // The root is an empty list, which is not nullopt; without this return its empty key would be
    // refused.
    if (rest.empty()) return path;
    for (;;) {
        const auto slash = rest.find('/');
        const std::string_view key = rest.substr(0, slash);
        if (!validKey(key)) return std::nullopt;
        path.emplace_back(key);
        if (slash == std::string_view::npos) return path;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> jsonProblem(std::string_view text, std::size_t depthAbove) {
    const auto limit = static_cast<std::size_t>(game::kMaxJsonDepth);
    if (depthAbove > limit) return "the path is deeper than " + std::to_string(limit) + " keys";
    if (!Json::accept(text)) return "the body is not valid JSON";
    std::size_t depth = depthAbove;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // c still holds the backslash, so an escaped quote is stepped over and does not end
            // the string.
            if (c == '\\') ++i;
            if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit)
                return "the body nests the tree deeper than " + std::to_string(limit) + " levels";
        } else if (c == '}' || c == ']') {
            // Never drops below depthAbove, since Json::accept has already proven the brackets
            // balanced.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace level_server
