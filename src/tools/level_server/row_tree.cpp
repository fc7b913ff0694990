/*
 * Keeps a JSON tree and the shared levels as database rows, over whichever RowConnection the
 * Connect function makes. A write spreads its value into one row per leaf, and a read gathers the
 * rows below a path back into JSON. Writes share one connection under writerMutex_, each in a
 * transaction that also updates the byte totals in meta; reads borrow connections from a pool. A
 * row never has other rows beneath its path, and store() keeps it so. openStore() picks the
 * database, probes it and imports an earlier JSON file once.
 */
#include "tools/level_server/row_tree.h"

#include "game/save/file_io.h"
#include "game/sharing/share_code.h"

namespace level_server {
namespace {

using Json = nlohmann::json;

// Keys in the meta table. The tree and the shared levels have separate byte totals, so filling one
// leaves the room of the other.
constexpr char kBytesKey[] = "bytes";
constexpr char kImportedKey[] = "imported";
constexpr char kSharedBytesKey[] = "sharedBytes";
// Draws of a short code before the store gives up: with a few million levels kept, eight
// characters of 32 collide about once in 100,000 draws.
constexpr int kShortCodeDraws = 16;

// FNV-1a, stable across builds and machines, as the digest is stored.
std::int64_t digestOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        // Through unsigned char, because a negative char would be sign-extended and give another
        // hash where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return static_cast<std::int64_t>(hash);
}

// The first count keys as a row path: {"levels", "0000"} gives "levels" for 1 and the empty root
// path for 0.
std::string joined(const TreePath& path, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += '/';
        text += path[i];
    }
    return text;
}

std::string child(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "/" + key;
}

// An object with members is spread over its members' rows; anything else is one row.
void spread(const std::string& path, const Json& value, std::vector<Row>& rows) {
    // At "x", {"a":{"b":1},"c":[]} gives the rows x/a/b = 1 and x/c = []. An empty object has no
    // members to carry it, so it is stored as a row of its own, {}.
    if (value.is_object() && !value.empty()) {
        for (const auto& [key, member] : value.items()) spread(child(path, key), member, rows);
        return;
    }
    rows.push_back({path, value.dump()});
}

std::int64_t bytesOf(const std::vector<Row>& rows) {
    std::int64_t bytes = 0;
    for (const Row& row : rows)
        bytes += static_cast<std::int64_t>(row.path.size() + row.value.size());
    return bytes;
}

// Rolls the transaction back unless it was committed.
class Transaction {
  public:
    explicit Transaction(RowConnection& c) : c_(c) { c_.begin(); }
    ~Transaction() {
        if (open_) {
            try {
                c_.rollback();
            } catch (const DatabaseError&) {  // the connection is gone; so is the transaction
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        // open_ is cleared only after the commit has returned, so one that throws is still
        // followed by a rollback.
        c_.commit();
        open_ = false;
    }

  private:
    RowConnection& c_;
    bool open_ = true;
};

}  // namespace

RowTree::RowTree(Connect connect) : connect_(std::move(connect)) {}

// The lock is released before connecting, so a slow connection does not hold up other readers. The
// pool grows to as many connections as were in use at once.
std::unique_ptr<RowConnection> RowTree::takeReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            auto c = std::move(readers_.back());
            readers_.pop_back();
            return c;
        }
    }
    return connect_();
}

// Called only after a read succeeded. When one throws, the connection is closed with its
// unique_ptr and does not return to the pool.
void RowTree::giveBack(std::unique_ptr<RowConnection> connection) {
    std::lock_guard lock(readersMutex_);
    readers_.push_back(std::move(connection));
}

StoreRead RowTree::read(const TreePath& path) {
    try {
        auto c = takeReader();
        const std::string at = joined(path, path.size());
        StoreRead answer;
        // A row at the path is the whole value there, since no row has others beneath it, and its
        // text is answered without parsing.
        if (auto value = c->row(at)) {
            answer.json = std::move(*value);
        } else {
            const std::vector<Row> rows = c->below(at);
            if (rows.empty()) {
                answer.json = "null";
            } else {
                Json tree = Json::object();
                // Length of the path and its slash, cut from each row: for "levels" it is 7, so
                // "levels/0000" leaves "0000".
                const std::size_t skip = at.empty() ? 0 : at.size() + 1;
                for (const Row& row : rows) {
                    Json* node = &tree;
                    std::string_view rest = std::string_view(row.path).substr(skip);
                    for (;;) {
                        const auto slash = rest.find('/');
                        // operator[] adds a missing member as null and turns a null into an object
                        // on the next step, so parents appear as they are needed.
                        node = &(*node)[std::string(rest.substr(0, slash))];
                        if (slash == std::string_view::npos) break;
                        rest.remove_prefix(slash + 1);
                    }
                    *node = Json::parse(row.value);
                }
                answer.json = tree.dump();
            }
        }
        giveBack(std::move(c));
        return answer;
    } catch (const std::exception& e) {
        return {{}, std::string("the database could not be read: ") + e.what()};
    }
}

// A refused write leaves the transaction uncommitted, and its destructor undoes what store() had
// already removed. The lock is declared first, so it is held until that rollback is done.
StoreWrite RowTree::write(const TreePath& path, const Json& value) {
    std::lock_guard lock(writerMutex_);
    try {
        if (!writer_) writer_ = connect_();
        Transaction transaction(*writer_);
        StoreWrite written = store(path, value);
        if (written.status == 200) transaction.commit();
        return written;
    } catch (const std::exception& e) {
        writer_.reset();  // a new connection for the next write
        return {500, {}, std::string("the database could not be written: ") + e.what()};
    }
}

// Needs writerMutex_ held and a transaction open on writer_. On any status but 200 the caller must
// not commit, as rows may already be gone.
StoreWrite RowTree::store(const TreePath& path, const Json& value) {
    RowConnection& c = *writer_;
    const std::string at = joined(path, path.size());
    std::int64_t bytes = c.meta(kBytesKey);
    // Removed before the new size is checked, so a replacement is charged only for the difference.
    bytes -= c.remove(at, true);
    // A value above the path (a number, an empty object) gives way to the objects that lead
    // to the new one.
    for (std::size_t n = 0; n < path.size(); ++n) bytes -= c.remove(joined(path, n), false);
    std::vector<Row> rows;
    if (!value.is_null()) {
        spread(at, value, rows);
    } else if (!path.empty()) {
        // Removing a key leaves its parent an empty object, as the tree in one file did.
        const std::string parent = joined(path, path.size() - 1);
        // Removing a/b while a/c remains adds nothing; with nothing left below a, the row a = {}
        // is written.
        if (!c.anyBelow(parent)) rows.push_back({parent, "{}"});
    }
    bytes += bytesOf(rows);
    if (bytes > static_cast<std::int64_t>(kMaxTreeBytes))
        return {413,
                {},
                "the tree would hold more than " + std::to_string(kMaxTreeBytes >> 20) +
                    " MB of keys and values"};
    for (const Row& row : rows) c.insert(row.path, row.value);
    c.setMeta(kBytesKey, bytes);
    return {200, value.dump(), {}};
}

SharedWrite RowTree::storeShared(const std::string& code, const DrawShortCode& draw) {
    std::lock_guard lock(writerMutex_);
    try {
        if (!writer_) writer_ = connect_();
        Transaction transaction(*writer_);
        const std::int64_t digest = digestOf(code);
        // Sharing the same code again answers its first short code. Nothing was changed, so the
        // transaction may simply roll back.
        if (auto earlier = writer_->shortCodeFor(digest, code))
            return {200, std::move(*earlier), {}};
        // Each level is charged its short code and its code; the new total is stored only once an
        // insert succeeds.
        const std::int64_t bytes = writer_->meta(kSharedBytesKey) +
                                   static_cast<std::int64_t>(game::kShortCodeChars + code.size());
        if (bytes > static_cast<std::int64_t>(kMaxSharedBytes))
            return {507, {}, "the server keeps no more shared levels"};
        for (int i = 0; i < kShortCodeDraws; ++i) {
            std::string shortCode = draw();
            if (!writer_->insertShared(shortCode, digest, code)) continue;
            writer_->setMeta(kSharedBytesKey, bytes);
            transaction.commit();
            return {200, std::move(shortCode), {}};
        }
        return {503, {}, "no free short code was found; try again"};
    } catch (const std::exception& e) {
        writer_.reset();
        return {500, {}, std::string("the database could not be written: ") + e.what()};
    }
}

// An unknown short code gives no code and no error; a database failure fills the error.
SharedRead RowTree::readShared(const std::string& shortCode) {
    try {
        auto c = takeReader();
        SharedRead answer{c->sharedCode(shortCode), {}};
        giveBack(std::move(c));
        return answer;
    } catch (const std::exception& e) {
        return {std::nullopt, std::string("the database could not be read: ") + e.what()};
    }
}

// Only the error matters: a missing key reads as null, which still proves that the database
// answers.
std::string RowTree::health() {
    const StoreRead probe = read({"health-probe-key-that-is-never-written"});
    return probe.error;
}

// Unlike write(), it lets exceptions through, to openStore(). The imported mark is needed besides
// the emptiness checks: a tree that was later deleted whole also has 0 bytes and no rows, and the
// next start would bring the old file back.
bool RowTree::importOnce(const Json& tree) {
    std::lock_guard lock(writerMutex_);
    if (!writer_) writer_ = connect_();
    Transaction transaction(*writer_);
    if (writer_->meta(kImportedKey) != 0 || writer_->meta(kBytesKey) != 0 ||
        writer_->anyBelow("") || writer_->row(""))
        return false;
    const StoreWrite written = store({}, tree);
    if (written.status != 200) throw DatabaseError(written.error);
    writer_->setMeta(kImportedKey, 1);
    transaction.commit();
    return true;
}

// Answers either a store or an error. The store is set last, so no early return hands out a
// half-opened one.
StoreOpened openStore(const std::string& database,
                      const std::optional<std::filesystem::path>& importFrom) {
    StoreOpened opened;
    const bool postgres =
        database.starts_with("postgresql://") || database.starts_with("postgres://");
    try {
        auto tree =
            std::make_unique<RowTree>(postgres ? postgresRows(database) : sqliteRows(database));
        if (auto problem = tree->health(); !problem.empty()) {
            opened.error = problem;
            return opened;
        }
        // With an error_code, exists() answers false where it would otherwise throw. A file that
        // is not there is no error, and the store opens without an import.
        std::error_code missing;
        if (importFrom && std::filesystem::exists(*importFrom, missing)) {
            const game::FileText read = game::readWholeFile(*importFrom);
            if (!read.text) {
                opened.error = read.error;
                return opened;
            }
            // Checked before parsing, so the import keeps to the same depth limit as a written
            // body.
            if (auto problem = jsonProblem(*read.text)) {
                opened.error = importFrom->string() + ": " + *problem;
                return opened;
            }
            if (tree->importOnce(Json::parse(*read.text)))
                opened.note = "imported the tree of " + importFrom->string();
        }
        opened.store = std::move(tree);
    } catch (const std::exception& e) {
        opened.error = std::string("cannot open the database: ") + e.what();
    }
    return opened;
}

}  // namespace level_server
