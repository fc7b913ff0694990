// The tree's rows in PostgreSQL, for several servers in front of one database: writers of
// every server wait for each other on one transaction lock, and paths compare byte by byte
// (collation "C") so the rows below a path are one range of the key.
#include <libpq-fe.h>

#include <utility>

#include "tools/level_server/row_tree.h"

namespace level_server {
namespace {

// Every statement is IF NOT EXISTS, so each start can run them all. The index on digest is not
// unique, because two different codes may have the same digest.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS nodes(path TEXT COLLATE \"C\" PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS shared(short_code TEXT PRIMARY KEY, digest BIGINT NOT NULL, "
    "code TEXT NOT NULL, created BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS shared_digest ON shared(digest);";

// Any number the server's writers agree on.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(7304150)";

// First key of the range below a path. For the root it is the empty string, which is also the
// root's own path, so queries that want only the rows beneath it add path <> ''.
std::string belowStart(const std::string& path) {
    return path.empty() ? std::string() : path + "/";
}
// First key after that range: "0" is the byte that follows "/". For "levels" the range runs from
// "levels/" up to "levels0", which takes in "levels/0000" but neither "levels", "levels-old" nor
// "levels2".
std::string belowEnd(const std::string& path) {
    return path.empty() ? std::string("\x7f") : path + "0";
}

// Owns one PGresult and clears it once. A moved-from Result holds null, which PQclear accepts.
class Result {
  public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(Result&& other) noexcept : r_(std::exchange(other.r_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;
    PGresult* get() const { return r_; }
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int column) const {
        return {PQgetvalue(r_, row, column),
                static_cast<std::size_t>(PQgetlength(r_, row, column))};
    }

  private:
    PGresult* r_;
};

// One libpq connection, to be used by one thread at a time. Failed statements throw DatabaseError.
class PostgresConnection final : public RowConnection {
  public:
    // A failed connection must be finished here, since the destructor does not run when a
    // constructor throws. The message is copied first because it belongs to the connection being
    // freed.
    explicit PostgresConnection(const std::string& address) : db_(PQconnectdb(address.c_str())) {
        if (PQstatus(db_) != CONNECTION_OK) {
            const std::string message = PQerrorMessage(db_);
            PQfinish(db_);
            throw DatabaseError("cannot reach PostgreSQL: " + message);
        }
    }
    ~PostgresConnection() override { PQfinish(db_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Uses PQexec because it takes several statements in one string, which PQexecParams in run()
    // does not.
    void createTables() {
        const Result r(PQexec(db_, kSchema));
        check(r);
    }

    std::optional<std::string> row(const std::string& path) override {
        const Result r = run("SELECT value FROM nodes WHERE path = $1", {path});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    // The rows come in no set order, and the row at the path itself is not among them.
    std::vector<Row> below(const std::string& path) override {
        const Result r =
            run("SELECT path, value FROM nodes WHERE path >= $1 AND path < $2 "
                "AND path <> ''",
                {belowStart(path), belowEnd(path)});
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(r.rows()));
        for (int i = 0; i < r.rows(); ++i) rows.push_back({r.text(i, 0), r.text(i, 1)});
        return rows;
    }

    bool anyBelow(const std::string& path) override {
        const Result r =
            run("SELECT 1 FROM nodes WHERE path >= $1 AND path < $2 AND path <> '' "
                "LIMIT 1",
                {belowStart(path), belowEnd(path)});
        return r.rows() > 0;
    }

    // The lock belongs to the transaction, so it is asked for after BEGIN, and COMMIT or ROLLBACK
    // releases it without a call of its own. The second statement waits while another writer holds
    // it.
    void begin() override {
        run("BEGIN", {});
        run(kWriterLock, {});
    }
    void commit() override { run("COMMIT", {}); }
    void rollback() override { run("ROLLBACK", {}); }

    // Deletes and measures in one statement. The sum counts path and value bytes as bytesOf() in
    // row_tree.cpp does, so the running total stays right: removing "a/b" with value 12 answers 5.
    // SUM over no rows is null, hence the COALESCE to 0. With andBelow false, $3 turns the range
    // off and only the exact path goes.
    std::int64_t remove(const std::string& path, bool andBelow) override {
        const std::string below = andBelow ? "t" : "f";
        const Result r = run(
            "WITH gone AS (DELETE FROM nodes WHERE path = $1 OR ($3::boolean AND path >= $2 AND "
            "path < $4) RETURNING octet_length(path) + octet_length(value) AS bytes) "
            "SELECT COALESCE(SUM(bytes), 0) FROM gone",
            {path, belowStart(path), below, belowEnd(path)});
        return std::stoll(r.text(0, 0));
    }

    // A path that already has a row breaks the primary key and throws, so old rows must be removed
    // first.
    void insert(const std::string& path, const std::string& value) override {
        run("INSERT INTO nodes(path, value) VALUES($1, $2)", {path, value});
    }

    // A key never set reads as 0, so a new database needs no starting rows here.
    std::int64_t meta(const std::string& key) override {
        const Result r = run("SELECT value FROM meta WHERE key = $1", {key});
        return r.rows() == 0 ? 0 : std::stoll(r.text(0, 0));
    }

    void setMeta(const std::string& key, std::int64_t value) override {
        run("INSERT INTO meta(key, value) VALUES($1, $2) ON CONFLICT(key) DO UPDATE SET value = "
            "EXCLUDED.value",
            {key, std::to_string(value)});
    }

    std::optional<std::string> sharedCode(const std::string& shortCode) override {
        const Result r = run("SELECT code FROM shared WHERE short_code = $1", {shortCode});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    // The digest finds candidates through its index; comparing the whole code then rules out a
    // collision.
    std::optional<std::string> shortCodeFor(std::int64_t digest, const std::string& code) override {
        const Result r =
            run("SELECT short_code FROM shared WHERE digest = $1 AND code = $2 LIMIT 1",
                {std::to_string(digest), code});
        if (r.rows() == 0) return std::nullopt;
        return r.text(0, 0);
    }

    // RETURNING gives a row only if one was inserted, so false means the short code is taken. DO
    // NOTHING matters here: a unique violation would abort the transaction, and the caller could
    // not try another code in it.
    bool insertShared(const std::string& shortCode, std::int64_t digest,
                      const std::string& code) override {
        const Result r =
            run("INSERT INTO shared(short_code, digest, code, created) VALUES($1, $2, $3, "
                "extract(epoch FROM now())::bigint) ON CONFLICT DO NOTHING RETURNING 1",
                {shortCode, std::to_string(digest), code});
        return r.rows() == 1;
    }

  private:
    // The pointers refer to the caller's strings, which outlive the call. Parameters and results
    // travel as text, and the server infers the types, so numbers are passed as decimal strings.
    Result run(const char* sql, const std::vector<std::string>& parameters) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const std::string& p : parameters) {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
        Result r(PQexecParams(db_, sql, static_cast<int>(parameters.size()), nullptr, values.data(),
                              lengths.data(), nullptr, 0));
        check(r);
        return r;
    }

    // libpq answers a null result when it could not make one at all; the reason is then kept by
    // the connection.
    void check(const Result& r) const {
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw DatabaseError(r.get() ? PQresultErrorMessage(r.get()) : PQerrorMessage(db_));
    }

    PGconn* db_;
};

}  // namespace

// The tables are made over a temporary connection that closes at the end of this statement, so an
// unreachable server throws here, at opening. The returned function keeps its own copy of the
// address and opens a new connection at each call.
Connect postgresRows(const std::string& address) {
    PostgresConnection{address}.createTables();
    return [address]() -> std::unique_ptr<RowConnection> {
        return std::make_unique<PostgresConnection>(address);
    };
}

}  // namespace level_server
