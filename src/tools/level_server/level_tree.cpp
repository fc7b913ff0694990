/*
 * Keeps a JSON tree in memory and mirrors it to a file. Text from requests goes through treePathOf
 * and jsonProblem before it reaches LevelTree, which does not repeat those checks. open() takes no
 * lock, so it must finish before other threads use the tree; after that, reads share the mutex and
 * a write holds it alone.
 */
#include "tools/level_server/level_tree.h"

#include <mutex>

#include "game/save/file_io.h"

namespace level_server {
namespace {

using Json = nlohmann::json;

// Deep enough for any record of the game, shallow enough that printing a value cannot exhaust
// the stack.
constexpr int kMaxDepth = 32;
constexpr std::string_view kSuffix = ".json";

// Dots are refused, so "/a.b.json", which leaves "a.b" once the suffix is cut, is no path.
bool validKey(std::string_view key) {
    if (key.empty()) return false;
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
    // The slash and the suffix cannot overlap, so the text has at least six characters and the
    // length never wraps; "/.json" gives 0.
    std::string_view rest = requestPath.substr(1, requestPath.size() - 1 - kSuffix.size());
    TreePath path;
    if (rest.empty()) return path;
    // "levels/0000" yields "levels", then "0000", where no slash is left. A doubled or trailing
    // slash leaves an empty key, which validKey refuses.
    for (;;) {
        const auto slash = rest.find('/');
        const std::string_view key = rest.substr(0, slash);
        if (!validKey(key)) return std::nullopt;
        path.emplace_back(key);
        if (slash == std::string_view::npos) return path;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> jsonProblem(std::string_view text) {
    // Checked first so that the scan below can rely on closed strings and balanced brackets.
    if (!Json::accept(text)) return "the body is not valid JSON";
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and
            // brackets after it are still not counted.
            if (c == '\\') ++i;
            if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Depth 32 passes and the 33rd open bracket fails; siblings do not add up, since each
            // closing bracket takes one off.
            if (++depth > kMaxDepth)
                return "the body is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LevelTree::open(std::filesystem::path file) {
    file_ = std::move(file);
    std::error_code error;
    // A failed lookup does not count as a missing file; starting empty then would let the next
    // write replace existing data.
    if (!std::filesystem::exists(file_, error) && !error) {
        tree_ = nullptr;
        return std::nullopt;
    }
    const game::FileText read = game::readWholeFile(file_);
    if (!read.text) return read.error;
    if (auto problem = jsonProblem(*read.text)) return file_.string() + ": " + *problem;
    tree_ = Json::parse(*read.text);
    return std::nullopt;
}

std::string LevelTree::read(const TreePath& path) const {
    std::shared_lock lock(mutex_);
    const Json* node = &tree_;
    for (const std::string& key : path) {
        // A missing key, a path through an array or plain value, and a stored null all read as
        // "null".
        if (!node->is_object()) return "null";
        const auto it = node->find(key);
        if (it == node->end()) return "null";
        node = &*it;
    }
    return node->dump();
}

LevelTree::WriteResult LevelTree::write(const TreePath& path, std::string_view json) {
    Json value = Json::parse(json);
    std::unique_lock lock(mutex_);
    // Edits a copy, so a failed file write leaves tree_ as it was.
    Json changed = tree_;
    if (path.empty()) {
        changed = value;
    } else {
        Json* node = &changed;
        // Walks to the parent of the last key. Whatever is in the way and is not an object is
        // replaced: writing 1 at a/b in {"a":5} gives {"a":{"b":1}}.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (!node->is_object()) *node = Json::object();
            node = &(*node)[path[i]];
        }
        if (!node->is_object()) *node = Json::object();
        if (value.is_null()) {
            node->erase(path.back());
        } else {
            (*node)[path.back()] = value;
        }
    }
    // The file goes first, under the exclusive lock, so no reader sees a value that was not saved.
    if (auto failed = game::writeFileAtomically(file_, changed.dump()))
        return {{}, "the data file was not written: " + *failed};
    tree_ = std::move(changed);
    return {value.dump(), {}};
}

}  // namespace level_server
