// The tree's rows in one SQLite file: write-ahead logging, so readers never wait for the
// writer, and every commit flushed before the server answers.
#include <sqlite3.h>

#include "tools/level_server/row_tree.h"

namespace level_server {
namespace {

// Without a rowid the nodes lie in path order, so a range of paths is read in one sweep. The index
// on digest is not unique: different codes may share a digest.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS shared(short_code TEXT PRIMARY KEY, digest INTEGER NOT NULL, "
    "code TEXT NOT NULL, created INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS shared_digest ON shared(digest);";

// Paths are keys of letters, digits, '-' and '_' joined by '/', so the rows below "a" are
// exactly those from "a/" up to, not including, "a0" ('0' follows '/').
std::string belowStart(const std::string& path) {
    return path.empty() ? std::string() : path + "/";
}
// SQLite compares these paths byte by byte. Below "a", the range "a/" to "a0" takes in "a/b" but
// leaves out "a-b", which sorts before it, and "ab", which sorts after. For the root, 0x7f lies
// above every character a key may hold.
std::string belowEnd(const std::string& path) {
    return path.empty() ? std::string("\x7f") : path + "0";
}

// Owns one prepared statement for reuse. A use binds from index 1, steps, reads columns from 0 and
// ends with done(), which makes it ready for the next.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT has SQLite copy the text, so the caller's string need not outlive the
        // call.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw DatabaseError(sqlite3_errmsg(db_));
    }
    std::string text(int column) const {
        // The text is asked for before its byte count, as fetching it may convert the value and
        // change its length. A NULL column reads as an empty string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(
                          data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    void done() {
        // The reset ends the statement's read and lets new values be bound. It does not drop the
        // bindings, so the copied texts are released separately.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Keeps one database handle and the statements prepared on it. SQLite's own locking of the handle
// is off (NOMUTEX), which is why two threads must not use a connection at once.
class SqliteConnection final : public RowConnection {
  public:
    explicit SqliteConnection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and has to be
            // closed. The message is copied first because closing frees it.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError(file.string() + ": " + message);
        }
        // Set before the statements below, so that they too wait up to ten seconds for another
        // connection's lock instead of failing at once.
        sqlite3_busy_timeout(db_, 10'000);
        // The journal mode stays with the file, while the synchronous setting belongs to this
        // connection and must be set on each.
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
        exec(kSchema);
    }
    ~SqliteConnection() override {
        // Statements are finalized first: sqlite3_close refuses a handle that still has some, and
        // the members' own destruction would come too late.
        statements_.clear();
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::optional<std::string> row(const std::string& path) override {
        Statement& s = statement(kRow, "SELECT value FROM nodes WHERE path = ?1");
        s.bind(1, path);
        std::optional<std::string> value;
        // The value is copied out before done(), which ends the life of SQLite's own buffer. No
        // row gives nullopt, which differs from a row with empty text.
        if (s.step()) value = s.text(0);
        s.done();
        return value;
    }

    std::vector<Row> below(const std::string& path) override {
        Statement& s =
            statement(kBelow, "SELECT path, value FROM nodes WHERE path >= ?1 AND path < ?2");
        s.bind(1, belowStart(path)).bind(2, belowEnd(path));
        std::vector<Row> rows;
        while (s.step()) rows.push_back({s.text(0), s.text(1)});
        s.done();
        // The root's range starts at the empty path and so includes the root's own row, which is
        // not below itself.
        if (path.empty()) std::erase_if(rows, [](const Row& r) { return r.path.empty(); });
        return rows;
    }

    bool anyBelow(const std::string& path) override {
        Statement& s = statement(
            kAnyBelow, "SELECT 1 FROM nodes WHERE path >= ?1 AND path < ?2 AND path <> '' LIMIT 1");
        s.bind(1, belowStart(path)).bind(2, belowEnd(path));
        const bool any = s.step();
        s.done();
        return any;
    }

    // Takes the write lock at the start, so waiting for another writer happens here and not at the
    // first write, after the transaction has already read.
    void begin() override { exec("BEGIN IMMEDIATE"); }
    void commit() override { exec("COMMIT"); }
    void rollback() override { exec("ROLLBACK"); }

    // Measures and then deletes under the same condition, so the bytes answered are those of the
    // rows removed. Both run on this connection, and inside a transaction no other writer comes
    // between. With "a/b" holding "12" and "a/c" holding "3", removing "a" and below answers
    // 3+2+3+1 = 9.
    std::int64_t remove(const std::string& path, bool andBelow) override {
        // The casts make LENGTH count bytes where text would count characters: "é" is 2, not 1.
        // COALESCE turns the NULL sum of no rows into 0.
        const char* measure =
            "SELECT COALESCE(SUM(LENGTH(CAST(path AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0) "
            "FROM nodes WHERE path = ?1 OR (?3 AND path >= ?2 AND path < ?4)";
        const char* erase =
            "DELETE FROM nodes WHERE path = ?1 OR (?3 AND path >= ?2 AND path < ?4)";
        std::int64_t bytes = 0;
        for (const auto& [slot, sql] : {std::pair{kMeasure, measure}, std::pair{kErase, erase}}) {
            Statement& s = statement(slot, sql);
            s.bind(1, path).bind(2, belowStart(path)).bind(3, std::int64_t{andBelow});
            s.bind(4, belowEnd(path));
            // The DELETE yields no row, so the measured sum survives the second round.
            if (s.step()) bytes = s.integer(0);
            s.done();
        }
        return bytes;
    }

    // A plain INSERT: a path that already has a row breaks the primary key and step() throws, so
    // the old row must be removed first.
    void insert(const std::string& path, const std::string& value) override {
        Statement& s = statement(kInsert, "INSERT INTO nodes(path, value) VALUES(?1, ?2)");
        s.bind(1, path).bind(2, value);
        s.step();
        s.done();
    }

    std::int64_t meta(const std::string& key) override {
        Statement& s = statement(kMeta, "SELECT value FROM meta WHERE key = ?1");
        s.bind(1, key);
        // A key stored as 0 and a key never stored read the same.
        const std::int64_t value = s.step() ? s.integer(0) : 0;
        s.done();
        return value;
    }

    void setMeta(const std::string& key, std::int64_t value) override {
        Statement& s = statement(kSetMeta,
                                 "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                                 "UPDATE SET value = ?2");
        s.bind(1, key).bind(2, value);
        s.step();
        s.done();
    }

    std::optional<std::string> sharedCode(const std::string& shortCode) override {
        Statement& s = statement(kShared, "SELECT code FROM shared WHERE short_code = ?1");
        s.bind(1, shortCode);
        std::optional<std::string> code;
        if (s.step()) code = s.text(0);
        s.done();
        return code;
    }

    // The digest narrows the search through its index, and comparing the whole code rules out
    // another code with the same digest.
    std::optional<std::string> shortCodeFor(std::int64_t digest, const std::string& code) override {
        Statement& s = statement(
            kSharedFor, "SELECT short_code FROM shared WHERE digest = ?1 AND code = ?2 LIMIT 1");
        s.bind(1, digest).bind(2, code);
        std::optional<std::string> shortCode;
        if (s.step()) shortCode = s.text(0);
        s.done();
        return shortCode;
    }

    bool insertShared(const std::string& shortCode, std::int64_t digest,
                      const std::string& code) override {
        Statement& s = statement(kInsertShared,
                                 "INSERT INTO shared(short_code, digest, code, created) "
                                 "VALUES(?1, ?2, ?3, CAST(strftime('%s', 'now') AS INTEGER)) "
                                 "ON CONFLICT DO NOTHING");
        s.bind(1, shortCode).bind(2, digest).bind(3, code);
        s.step();
        s.done();
        // A conflict is skipped without an error, so the count of changed rows tells the cases
        // apart: 1 when stored, 0 when the short code was taken.
        return sqlite3_changes(db_) == 1;
    }

  private:
    enum Slot : std::uint8_t {
        kRow,
        kBelow,
        kAnyBelow,
        kMeasure,
        kErase,
        kInsert,
        kMeta,
        kSetMeta,
        kShared,
        kSharedFor,
        kInsertShared,
        // Stays last, as its value is the number of slots.
        kSlots
    };

    // Prepares on first use and then finds the statement by slot alone, without looking at the SQL
    // again, so each slot must stand for one fixed text. The vector is sized once, and the
    // references handed out stay valid until the connection closes.
    Statement& statement(Slot slot, const char* sql) {
        if (statements_.empty()) statements_.resize(kSlots);
        auto& s = statements_[slot];
        if (!s) s = std::make_unique<Statement>(db_, sql);
        return *s;
    }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates this message, so it is copied into the string before being freed
            // and thrown.
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw DatabaseError(message);
        }
    }

    sqlite3* db_ = nullptr;
    std::vector<std::unique_ptr<Statement>> statements_;
};

}  // namespace

Connect sqliteRows(const std::filesystem::path& file) {
    // The file and its tables exist before connections open it side by side.
    const SqliteConnection schema(file);
    // The path is captured by copy, as the function may be called long after the argument is gone;
    // each call opens a connection of its own.
    return [file]() -> std::unique_ptr<RowConnection> {
        return std::make_unique<SqliteConnection>(file);
    };
}

}  // namespace level_server
