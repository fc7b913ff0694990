#pragma once
// The tree as rows: every value that is not an object with members is one row under its path
// ("levels/0003/instructions"), so a write touches the rows under its path and none beside
// it, and a read gathers the rows under its path. The same rows in SQLite and PostgreSQL; each
// speaks through a RowConnection of its own dialect.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/level_server/tree_store.h"

namespace level_server {

struct Row {
    std::string path;
    std::string value;
};

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One connection, used by one thread at a time. Failures throw DatabaseError.
class RowConnection {
  public:
    virtual ~RowConnection() = default;
    virtual std::optional<std::string> row(const std::string& path) = 0;
    // The rows strictly below `path` (every row but the root's for ""), in no set order.
    virtual std::vector<Row> below(const std::string& path) = 0;
    virtual bool anyBelow(const std::string& path) = 0;
    // A write transaction; writers of every process wait for each other here.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Removes the row at `path` and, with `andBelow`, those below it; answers the bytes of path
    // and value they held.
    virtual std::int64_t remove(const std::string& path, bool andBelow) = 0;
    virtual void insert(const std::string& path, const std::string& value) = 0;
    virtual std::int64_t meta(const std::string& key) = 0;  // 0 when unset
    virtual void setMeta(const std::string& key, std::int64_t value) = 0;
    // Shared levels. `digest` finds a code stored before without an index on whole codes.
    virtual std::optional<std::string> sharedCode(const std::string& shortCode) = 0;
    virtual std::optional<std::string> shortCodeFor(std::int64_t digest,
                                                    const std::string& code) = 0;
    // False, and nothing stored, when the short code is taken.
    virtual bool insertShared(const std::string& shortCode, std::int64_t digest,
                              const std::string& code) = 0;
};

using Connect = std::function<std::unique_ptr<RowConnection>()>;

class RowTree final : public TreeStore {
  public:
    explicit RowTree(Connect connect);
    StoreRead read(const TreePath& path) override;
    StoreWrite write(const TreePath& path, const nlohmann::json& value) override;
    SharedWrite storeShared(const std::string& code, const DrawShortCode& draw) override;
    SharedRead readShared(const std::string& shortCode) override;
    std::string health() override;
    // Stores `tree` at the root unless the database has ever held anything; answers whether it
    // did.
    [[nodiscard]] bool importOnce(const nlohmann::json& tree);

  private:
    std::unique_ptr<RowConnection> takeReader();
    void giveBack(std::unique_ptr<RowConnection> connection);
    // Inside the writer's transaction.
    StoreWrite store(const TreePath& path, const nlohmann::json& value);

    Connect connect_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<RowConnection>> readers_;
    std::mutex writerMutex_;
    std::unique_ptr<RowConnection> writer_;
};

// The two dialects. Each creates its tables when they are missing.
Connect sqliteRows(const std::filesystem::path& file);
Connect postgresRows(const std::string& address);

}  // namespace level_server
