#pragma once
// Where the level server keeps its tree: SQLite in one file by default, PostgreSQL for a
// deployment that outgrows one machine. Both hold the same rows and give the same answers.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/level_server/level_tree.h"

namespace level_server {

// All the tree's keys and values together, as a GET of the root would carry them: twice what
// the largest level set the game reads, beside its configuration and more.
inline constexpr std::size_t kMaxTreeBytes = std::size_t{64} << 20;

struct StoreRead {
    std::string json;   // "null" where the tree holds nothing
    std::string error;  // the database failed
};

struct StoreWrite {
    int status = 200;  // 413: the tree would outgrow its budget; 500: the database failed
    std::string json;  // the stored value
    std::string error;
};

// Levels players share are kept apart from the tree, each under a short code, as the code they
// were shared as. Their keys and values together stay within this budget.
inline constexpr std::size_t kMaxSharedBytes = std::size_t{1} << 30;

struct SharedWrite {
    int status = 200;  // 503: no free short code was drawn; 507: the budget is spent; 500: failed
    std::string shortCode;
    std::string error;
};

struct SharedRead {
    std::optional<std::string> code;  // none: nothing is shared under the short code
    std::string error;                // the database failed
};

// A new random short code each call.
using DrawShortCode = std::function<std::string()>;

class TreeStore {
  public:
    virtual ~TreeStore() = default;
    [[nodiscard]] virtual StoreRead read(const TreePath& path) = 0;
    // Stores `value` at `path` (null removes it) in one transaction that changes only the rows
    // under the path and above it; on any failure nothing changes.
    [[nodiscard]] virtual StoreWrite write(const TreePath& path, const nlohmann::json& value) = 0;
    // Keeps `code` under a short code from `draw` that no other level has, or answers the short
    // code the same code was kept under before.
    [[nodiscard]] virtual SharedWrite storeShared(const std::string& code,
                                                  const DrawShortCode& draw) = 0;
    [[nodiscard]] virtual SharedRead readShared(const std::string& shortCode) = 0;
    // Empty when the database answers.
    [[nodiscard]] virtual std::string health() = 0;
};

struct StoreOpened {
    std::unique_ptr<TreeStore> store;
    std::string error;
    std::string note;  // what the start did, for the server's log (an import)
};

// `database` is a SQLite file or a postgresql:// address. A new, empty database takes the
// tree of `importFrom`, the JSON file earlier versions of the server kept, in one transaction;
// the file itself is left as it is.
StoreOpened openStore(const std::string& database,
                      const std::optional<std::filesystem::path>& importFrom);

}  // namespace level_server
