/*
 * Serves the saved values from values_ and collects changes in pending_ until save() writes them
 * to SQLite. open() chooses between reading a store it may not write, opening the one that is
 * there and making a new one; a file's rows enter values_ only after readAll() and checkSchema()
 * have accepted the whole file. Their Outcome decides whether a refused file is moved aside or
 * left where it is. save() first makes sure the open file is still the one at the path, reopens
 * through open() if there is none, and forgets its pending changes only after COMMIT succeeds.
 */
#include "engine/data/PersistentStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <system_error>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the kind column, so changing one would make existing files read back
// as the wrong type.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// A prepared statement, finalized whatever happens.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { reset(); }
    // sqlite3_finalize accepts null, so this may run twice or after a prepare that failed.
    void reset() {
        sqlite3_finalize(s);
        s = nullptr;
    }
};

// UTC to the second, 15 characters long. Two calls within one second give the same text, which is
// why moveAside() may add a counter.
std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Appends to the whole file name, as SQLite does for its side files: save.db and "-wal" give
// save.db-wal.
fs::path withSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

// Errors that say nothing about the file itself: it may read whole once
// the disk has room, the lock is gone or memory is free again.
bool transientCode(int code) {
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return true;
    // Everything else, such as SQLITE_CORRUPT or SQLITE_NOTADB, counts as damage, and
    // openExisting() then moves the file aside. A code added above keeps the file in place
    // instead.
    default: return false;
    }
}

// The empty suffix is the database itself, the others its possible side files. Missing files and
// failed removals are ignored.
void removeFiles(const fs::path& p) {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm", "-journal"}) fs::remove(withSuffix(p, s), ec);
}

}  // namespace

// The result of open() is not needed here: after a failure db_ stays null and save() opens again,
// unless held_ was set.
PersistentStore::PersistentStore(Log& log, fs::path file) : log_(&log), file_(std::move(file)) { open(); }

PersistentStore::~PersistentStore() { close(); }

// Can be called with nothing open. A failed sqlite3_open_v2 can still leave a handle in db_, so
// the failure paths come through here too.
void PersistentStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Runs one or more statements, stopping at the first that fails. error is written only on failure;
// the message SQLite allocates is copied before it is freed, and freeing null does nothing.
bool PersistentStore::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db_);
    sqlite3_free(msg);
    return false;
}

// why is the short reason that save() puts into its own log line, message the full line for the
// log. During a reopen a later report replaces an earlier one.
void PersistentStore::report(LogLevel level, const std::string& why, const std::string& message) {
    if (quietWhy_) *quietWhy_ = why;
    else log_->write(level, message);
}

// True does not mean that db_ is open: openReadOnly() also returns true but has closed the file by
// then. Callers that want to write must check db_ as well.
bool PersistentStore::open() {
    readOnly_ = false;
    std::error_code ec;
    // A bare file name has an empty parent path, for which there is no folder to make; the access
    // check below then uses ".".
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        report(LogLevel::Error, "the folder cannot be made (" + ec.message() + ")",
               fmt::format("Saved game folder {} cannot be made ({}); playing without saving",
                           file_.parent_path().string(), ec.message()));
        return false;
    }
    const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    const bool exists = fs::exists(file_, ec);
    if (ec) {
        // Not knowing whether there is a store is no reason to make a new one over it.
        notNow(ec.message());
        return false;
    }
    if (exists) {
        // SQLite would need to write beside the file (its WAL) even to read
        // it, and would fail; read it as it is instead.
        if (::access(file_.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) return openReadOnly();
        // On damage moveAside() frees the path, so the code goes on to make a new file. After a
        // transient error or a failed rename the file is still there, and it must not be replaced.
        if (openExisting()) return true;
        if (fs::exists(file_, ec) || ec) return false;  // not moved aside: leave it alone
    }
    // createFresh() closes what it builds, so the new file is opened through the same checks as
    // any other. The table it creates must therefore pass checkSchema().
    if (!createFresh() || !openExisting()) return false;
    // A new file holds nothing yet: whatever the game has must go into it,
    // not only what changed since the last save.
    writeEverything();
    return true;
}

// try_emplace leaves keys that are already pending as they are, so a waiting change or deletion is
// not overwritten.
void PersistentStore::writeEverything() {
    for (auto& [key, value] : values_) pending_.try_emplace(key, value);
}

// error is 0 when stat succeeded, otherwise its errno. A file renamed over the path has another
// inode, which is how save() notices the change.
PersistentStore::Identity PersistentStore::identityOf(const fs::path& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return {errno, 0, 0};
    return {0, uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

// read_ makes the difference: once a file has been read, values_ holds real progress and a later
// save may try again. Otherwise held_ is set, and as nothing here clears it, save() refuses for
// the life of this object.
void PersistentStore::notNow(const std::string& why) {
    if (read_) {
        report(LogLevel::Error, "the file cannot be opened now (" + why + ")",
               fmt::format("Saved game file {} cannot be opened now ({}); the game keeps its values and tries again "
                           "at the next save",
                           file_.string(), why));
        return;
    }
    // Nothing was read, so whatever the game would save is its defaults:
    // writing them would put them over the player's progress.
    held_ = true;
    report(LogLevel::Error, "the file cannot be read now (" + why + ")",
           fmt::format("Saved game file {} cannot be read now ({}); it is left as it is, and this run plays from "
                       "defaults without saving",
                       file_.string(), why));
}

// Reads the values and closes the file again, leaving db_ null. Each later save thus goes back
// through open(), which tests the permissions anew and can write once they have changed.
bool PersistentStore::openReadOnly() {
    close();
    // The URI form takes "immutable": no lock, no WAL, which a folder we may
    // not write cannot have.
    std::string uri = "file:";
    // In a URI, '?' and '#' would end the path and '%' would start an escape, so a folder named
    // a#1 is written a%231.
    for (char c : fs::absolute(file_).string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", (unsigned char)c);
        else uri += c;
    }
    uri += "?immutable=1";
    std::string why;
    bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    // SQLite leaves a null handle only when it could not allocate one. The text of sqlite3_errmsg
    // belongs to the handle, so it is copied into why before close().
    if (!ok) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (ok) ok = readAll(why) == Outcome::Ok;
    if (ok) read_ = true;
    close();
    if (!ok) {
        report(LogLevel::Error, "the file cannot be read (" + why + ")",
               fmt::format("Saved game file {} cannot be read ({}) and its folder cannot be written; starting "
                           "from defaults",
                           file_.string(), why));
        return false;
    }
    readOnly_ = true;
    report(LogLevel::Warning, "the file or its folder is read-only",
           fmt::format("Saved game file {} is read-only; its values are read, and every save fails until it can "
                       "be written",
                       file_.string()));
    return true;
}

// Opens without SQLITE_OPEN_CREATE, so a file that vanished since the check in open() gives an
// error instead of an empty database. SQLite reads the content only when a statement runs, so a
// file that is no database usually shows up in readAll().
bool PersistentStore::openExisting() {
    close();
    std::string why;
    Outcome outcome = Outcome::Ok;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        outcome = !db_ || transientCode(sqlite3_extended_errcode(db_)) ? Outcome::Transient : Outcome::Damaged;
    } else {
        // Another program holding the file is given a moment before it counts as a failure.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        outcome = readAll(why);
    }
    if (outcome == Outcome::Ok) {
        read_ = true;
        if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", why))
            outcome = transientCode(sqlite3_extended_errcode(db_)) ? Outcome::Transient : Outcome::Damaged;
    }
    if (outcome == Outcome::Ok) {
        // Remembered for save(), which compares it with the file then at the path.
        identity_ = identityOf(file_);
        return true;
    }
    // The outcome and why were taken while the handle was open, as the error code is lost with it.
    close();
    if (outcome == Outcome::Damaged) moveAside(why);
    else notNow(why);
    return false;
}

// Checks from the cheapest to the fullest: application id, version, schema, content, then the
// rows. Rows gather in a local map, so a read that breaks off leaves values_ untouched. A key with
// a pending change, even a deletion, is not taken from the file, and after deleteAll() no row is.
PersistentStore::Outcome PersistentStore::readAll(std::string& why) {
    // A failed step: damage, or a moment when the file cannot be read.
    auto failed = [&](std::string prefix) {
        const int code = sqlite3_extended_errcode(db_);
        why = prefix + sqlite3_errmsg(db_);
        return transientCode(code) ? Outcome::Transient : Outcome::Damaged;
    };
    auto scalar = [&](const char* sql, int64_t& out) {
        Statement st;
        if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW)
            return false;
        out = sqlite3_column_int64(st.s, 0);
        return true;
    };
    int64_t appId = 0, version = 0;
    if (!scalar("PRAGMA application_id", appId) || !scalar("PRAGMA user_version", version)) return failed("");
    // An empty file opens as a valid database with application_id 0, so it is refused here too.
    if (appId != kApplicationId) {
        why = "it is not a saved game of this game";
        return Outcome::Damaged;
    }
    // SQLite's default user_version is 0, so the lower bound refuses a file whose version was
    // never set.
    if (version < 1 || version > kSchemaVersion) {
        why = "it has schema version " + std::to_string(version) + "; this game reads version " +
              std::to_string(kSchemaVersion);
        return Outcome::Damaged;
    }
    if (Outcome schema = checkSchema(why); schema != Outcome::Ok) return schema;
    {
        Statement check;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr) != SQLITE_OK ||
            sqlite3_step(check.s) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0)) ?: "") != "ok") {
            // No text means the check itself could not run, so the error code decides between
            // damage and a passing failure. With text, the first row names a problem found in the
            // file.
            if (!check.s || !sqlite3_column_text(check.s, 0)) return failed("it is damaged: ");
            why = std::string("it is damaged: ") + reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
            return Outcome::Damaged;
        }
    }
    std::map<std::string, Value, std::less<>> loaded;
    {
        Statement rows;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &rows.s, nullptr) != SQLITE_OK)
            return failed("it is damaged: ");
        int rc;
        while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(rows.s, 0);
            if (!k) continue;
            // The length comes from sqlite3_column_bytes, called after sqlite3_column_text so that
            // it counts the text form; a zero byte inside a key is kept.
            std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(rows.s, 0)));
            switch (sqlite3_column_int(rows.s, 1)) {
            case kInt: loaded[key] = int64_t(sqlite3_column_int64(rows.s, 2)); break;
            case kFloat: loaded[key] = sqlite3_column_double(rows.s, 2); break;
            case kText: {
                const unsigned char* t = sqlite3_column_text(rows.s, 2);
                loaded[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(rows.s, 2)));
                break;
            }
            // The row is only left out of memory. It stays in the file until its key is set or
            // deleted, or deleteAll() is saved.
            default: log_->warning("Saved game: value \"{}\" has an unknown kind and is skipped", key);
            }
        }
        // The loop also ends on an error; without this test a read cut short would pass for a
        // complete store.
        if (rc != SQLITE_DONE) return failed("it is damaged: ");
    }
    // Values set before the store could be read stay; they are newer.
    for (auto& [k, v] : loaded)
        if (!pending_.count(k) && !clearOnSave_) values_.emplace(k, std::move(v));
    return Outcome::Ok;
}

// Accepts just what the CREATE TABLE in createFresh() produces, so the two must change together.
PersistentStore::Outcome PersistentStore::checkSchema(std::string& why) {
    auto failed = [&] {
        why = std::string("it is damaged: ") + sqlite3_errmsg(db_);
        return transientCode(sqlite3_extended_errcode(db_)) ? Outcome::Transient : Outcome::Damaged;
    };
    auto text = [](sqlite3_stmt* s, int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    // One table and the index of its key, nothing else: a trigger or another
    // index could refuse, drop or multiply the rows a save writes.
    {
        Statement objects;
        if (sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_master", -1, &objects.s, nullptr) != SQLITE_OK)
            return failed();
        bool table = false;
        int rc;
        while ((rc = sqlite3_step(objects.s)) == SQLITE_ROW) {
            const std::string type = text(objects.s, 0), name = text(objects.s, 1);
            // sqlite_autoindex_prefs_1 is the index SQLite makes by itself for the TEXT primary
            // key. A database without any objects yields no rows here and is caught by the test of
            // table below.
            if (type == "table" && name == "prefs") table = true;
            else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
                why = "its tables are not this game's (extra " + type + " \"" + name + "\")";
                return Outcome::Damaged;
            }
        }
        if (rc != SQLITE_DONE) return failed();
        if (!table) {
            why = "its tables are not this game's (it has no table \"prefs\")";
            return Outcome::Damaged;
        }
    }
    struct Column {
        const char* name;
        const char* type;
        int notNull, key;
    };
    static constexpr Column kColumns[] = {{"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    Statement columns;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &columns.s, nullptr) != SQLITE_OK) return failed();
    size_t n = 0;
    int rc;
    while ((rc = sqlite3_step(columns.s)) == SQLITE_ROW) {
        // The bound on n is tested first, so a fourth column is reported as "column 4" without
        // reading past kColumns.
        const bool same = n < std::size(kColumns) && text(columns.s, 1) == kColumns[n].name &&
                          strcasecmp(text(columns.s, 2).c_str(), kColumns[n].type) == 0 &&
                          sqlite3_column_int(columns.s, 3) == kColumns[n].notNull &&
                          sqlite3_column_int(columns.s, 5) == kColumns[n].key;
        if (!same) {
            why = "its table \"prefs\" is not this game's (column " + std::to_string(n + 1) + " is \"" +
                  text(columns.s, 1) + "\")";
            return Outcome::Damaged;
        }
        ++n;
    }
    if (rc != SQLITE_DONE) return failed();
    // Catches a table that ends early: with only key and kind each row matches, but n is 2, not 3.
    if (n != std::size(kColumns)) {
        why = "its table \"prefs\" is not this game's (it has " + std::to_string(n) + " columns)";
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

// quietWhy_ points at the caller's string, so it must be null again before this returns; a later
// report() would otherwise write to a string that may be gone.
bool PersistentStore::reopenForSave(std::string& why) {
    quietWhy_ = &why;
    const bool opened = open();
    quietWhy_ = nullptr;
    // A read-only store opens successfully but leaves db_ null, and it counts as a failure here
    // because nothing can be written.
    if (opened && db_) return true;
    if (readOnly_) why = "the file or its folder is read-only";
    else if (why.empty()) why = "the file cannot be opened";
    return false;
}

bool PersistentStore::createFresh() {
    const fs::path tmp = withSuffix(file_, ".new");
    // Leftovers of an interrupted attempt would make CREATE TABLE fail because prefs already
    // exists.
    removeFiles(tmp);
    sqlite3* db = nullptr;
    // Built under another name and renamed, so save.db is always either absent or whole.
    bool ok = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    std::string error;
    if (ok) {
        // journal_mode=DELETE leaves the finished database in one file, so the rename moves all of
        // it. openExisting() switches to WAL afterwards.
        const std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                "; PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                                " CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
        char* msg = nullptr;
        ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) == SQLITE_OK;
        if (!ok) error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
    } else {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    }
    // Closed before the rename, and on failure too, since a failed open can leave a handle;
    // closing null returns SQLITE_OK. An earlier error is kept rather than replaced.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        error = "cannot close the new file";
    }
    std::error_code ec;
    if (ok) fs::rename(tmp, file_, ec);
    if (!ok || ec) {
        removeFiles(tmp);
        const std::string why = ec ? ec.message() : error;
        report(LogLevel::Error, "the file cannot be made (" + why + ")",
               fmt::format("Saved game file {} cannot be made ({}); the game keeps its values until a save succeeds",
                           file_.string(), why));
        return false;
    }
    return true;
}

// Success is visible to open() by the path being free; on failure the file stays and open() gives
// up without making a new one.
void PersistentStore::moveAside(const std::string& why) {
    close();
    fs::path target = withSuffix(file_, ".bad-" + stamp());
    std::error_code ec;
    // A second file moved within the same second gets "-2", the next "-3", so an earlier one is
    // not overwritten by the rename.
    for (int n = 2; fs::exists(target, ec); ++n) target = withSuffix(file_, ".bad-" + stamp() + "-" + std::to_string(n));
    fs::rename(file_, target, ec);
    if (ec) {
        report(LogLevel::Error, "the file cannot be read (" + why + ") nor moved aside (" + ec.message() + ")",
               fmt::format("Saved game file {} cannot be read ({}) nor moved aside ({}); starting from defaults",
                           file_.string(), why, ec.message()));
        return;
    }
    // The side files belong to the database just moved: left behind, they would lie under the
    // names the new save.db uses for its own.
    for (const char* s : {"-wal", "-shm"}) {
        std::error_code e2;
        if (fs::exists(withSuffix(file_, s), e2)) fs::rename(withSuffix(file_, s), withSuffix(target, s), e2);
    }
    movedAside_ = target;
    // Goes straight to the log, not through report(), so the move is recorded even if the save
    // that reopened the file then succeeds.
    log_->error("Saved game file {} cannot be read ({}); moved it to {} and starting from defaults", file_.string(),
                why, target.string());
}

// The file can hold 64-bit integers that setInt() never writes. One outside int, such as
// 3000000000, gives def instead of a truncated number.
int PersistentStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int64_t>(it->second)) return def;
    int64_t v = std::get<int64_t>(it->second);
    return v < INT32_MIN || v > INT32_MAX ? def : int(v);
}

float PersistentStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return def;
    double v = std::get<double>(it->second);
    // The limit is the largest finite float, since converting a larger double is undefined. 1e39,
    // an infinity or a NaN gives def.
    return std::isfinite(v) && std::abs(v) <= 3.4028234663852886e38 ? float(v) : def;
}

std::string PersistentStore::getString(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}

bool PersistentStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Both maps change together: values_ for the getters, pending_ for the next save. Setting a key
// again replaces its pending entry, so a save writes it once; setting an equal value still makes
// the store dirty.
void PersistentStore::setInt(std::string_view key, int value) {
    values_[std::string(key)] = int64_t(value);
    pending_[std::string(key)] = Value(int64_t(value));
}

void PersistentStore::setFloat(std::string_view key, float value) {
    values_[std::string(key)] = double(value);
    pending_[std::string(key)] = Value(double(value));
}

void PersistentStore::setString(std::string_view key, std::string value) {
    // The copy into pending_ must come before the move below, which leaves value unspecified.
    pending_[std::string(key)] = Value(value);
    values_[std::string(key)] = std::move(value);
}

// The deletion is recorded even if the key is unknown here, because the file may hold a row that
// was not loaded.
void PersistentStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    pending_[std::string(key)] = std::nullopt;
}

// Earlier changes can be dropped because the save deletes all rows first. Sets made after this go
// into pending_ and are inserted after that deletion.
void PersistentStore::deleteAll() {
    values_.clear();
    pending_.clear();
    clearOnSave_ = true;
}

// Each early return leaves pending_ and clearOnSave_ as they were, so the next call tries the same
// work again. With nothing to write it returns true without counting a commit.
bool PersistentStore::save() {
    if (!dirty()) return true;
    if (held_) return false;
    std::string error;
    if (db_) {
        // A backup put back or a sync tool's rename puts another file at the
        // path, and a deletion leaves none; writing to the file still open
        // would go nowhere, or leave a journal that is not the new file's.
        const Identity now = identityOf(file_);
        // Other stat errors do not show that the file was exchanged, so the save goes on with the
        // open one.
        if (now.error == ENOENT || (now.error == 0 && now != identity_)) {
            log_->warning("Saved game file {} was {} while the game ran; saving everything into {}", file_.string(),
                          now.error ? "deleted" : "replaced", now.error ? "a new file" : "the file now there");
            close();
            // The file now at the path may have none of the game's values, so all are marked. When
            // it is opened, its rows under keys the game neither has nor is deleting are added to
            // values_.
            writeEverything();
        }
    }
    if (!db_ && !reopenForSave(error)) {
        log_->error("Saving the game to {} failed: {}; the values are kept for the next save", file_.string(), error);
        return false;
    }
    // why is already a copy when ROLLBACK runs and changes SQLite's last error. If BEGIN itself
    // failed there is nothing to roll back, and that error is ignored.
    auto fail = [&](const std::string& why) {
        std::string ignored;
        exec("ROLLBACK", ignored);
        log_->error("Saving the game to {} failed: {}; the values are kept for the next save", file_.string(), why);
        return false;
    };
    // IMMEDIATE takes the write lock now, so another writer is waited for here, up to
    // kBusyTimeoutMs, and not halfway through the changes.
    if (!exec("BEGIN IMMEDIATE", error)) return fail(error);
    if (clearOnSave_ && !exec("DELETE FROM prefs", error)) return fail(error);
    Statement upsert, remove;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &upsert.s,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove.s, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));
    for (auto& [key, value] : pending_) {
        sqlite3_stmt* s = value ? upsert.s : remove.s;
        // A statement that has been stepped must be reset before it takes new bindings; on first
        // use this does nothing.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int64_t>(&*value)) {
                // The kind must match the type bound as the value, since readAll() picks the
                // column reader by kind alone.
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int64(s, 3, *i);
            } else if (auto* d = std::get_if<double>(&*value)) {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_double(s, 3, *d);
            } else {
                auto& t = std::get<std::string>(*value);
                sqlite3_bind_int(s, 2, kText);
                sqlite3_bind_text(s, 3, t.data(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    if (!exec("COMMIT", error)) return fail(error);
    // Counted here rather than in a commit hook: the hook runs before the
    // commit reaches the disk, so a commit the disk refuses would count too.
    ++commits_;
    // Reached only after COMMIT. If it failed, the same changes run again next time, which does no
    // harm: each replaces or deletes its row by key.
    pending_.clear();
    clearOnSave_ = false;
    return true;
}

}  // namespace engine
