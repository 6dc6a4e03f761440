/*
 * Stores runs in SQLite and reads them back as text maps. Writes meet in record, where preparing
 * the table, inserting the run and pruning old ones succeed or fail together. Lists are read
 * through query, which lets its caller choose the SQL after looking at the table's columns, since
 * reading never alters an older table. The two request methods read the file immediately and delay
 * only the delivery. Failures travel as a reason text, a false or an empty optional, not as
 * exceptions from SQLite.
 */
#include "escape/LocalLeaderboard.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"
#include "engine/data/Settings.h"
#include "state/DailyRun.h"

#include <sqlite3.h>

#include <memory>

using namespace engine;

namespace {

constexpr const char* kDefaultName = "Kitten";

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS escape_runs (id INTEGER PRIMARY KEY, score INTEGER NOT NULL, "
    "name TEXT NOT NULL, date TEXT NOT NULL, daily TEXT)";

// sqlite3_close refuses to close a connection that still has unfinalized statements, so each
// function here finalizes its statement before its Db goes out of scope.
struct Close {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, Close>;

// Neither set of flags includes SQLITE_OPEN_CREATE, so a missing file is an error even for
// writing, and no empty store appears by accident. On failure the result is null and why holds the
// reason.
Db openFile(const std::filesystem::path& file, bool write, std::string& why) {
    sqlite3* raw = nullptr;
    const int flags = write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(file.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails. Its message belongs to that
        // connection, so it is copied before the close.
        why = raw ? sqlite3_errmsg(raw) : "cannot open";
        sqlite3_close(raw);
        return nullptr;
    }
    // Another connection may hold a lock on the file; SQLite then retries for up to two seconds
    // before reporting it busy.
    sqlite3_busy_timeout(raw, 2000);
    return Db(raw);
}

// Runs SQL that needs no parameters or results. On failure why takes a copy of the message,
// because SQLite allocated the original and it must be released with sqlite3_free, which accepts
// null.
bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    why = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return false;
}

// Column 1 of each table_info row is a column's name. A missing table yields no rows, so the
// answer is then false, as it is when the statement cannot be prepared.
bool hasColumn(sqlite3* db, const char* column) {
    sqlite3_stmt* info = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(escape_runs)", -1, &info, nullptr) == SQLITE_OK)
        while (!found && sqlite3_step(info) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            found = name && std::string_view(name) == column;
        }
    sqlite3_finalize(info);
    return found;
}

bool hasTable(sqlite3* db) {
    sqlite3_stmt* exists = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'escape_runs'", -1, &exists,
                       nullptr);
    // If preparing failed, exists is still null: that counts as no table, and finalizing null does
    // nothing.
    const bool found = exists && sqlite3_step(exists) == SQLITE_ROW;
    sqlite3_finalize(exists);
    return found;
}

// A table made before the daily run lacks its column; its rows stay, as ordinary runs.
bool addDailyColumn(sqlite3* db, std::string& why) {
    // The check comes first because SQLite rejects adding a column that already exists. kCreate
    // cannot do this job, as IF NOT EXISTS leaves an older table as it is.
    return hasColumn(db, "daily") || exec(db, "ALTER TABLE escape_runs ADD COLUMN daily TEXT", why);
}

}  // namespace

void LocalLeaderboard::declareSettings() {
    Settings::declare(
        {"leaderboard.playerName", SettingKind::Text, "the name the local leaderboard shows for this player's runs"});
}

// An empty name falls back to the default here too, which covers a setting that is present but
// blank.
LocalLeaderboard::LocalLeaderboard(Log& log, std::filesystem::path storeFile, std::string playerName)
    : log_(&log), file_(std::move(storeFile)), playerName_(playerName.empty() ? kDefaultName : std::move(playerName)) {}

// The file path and player name are read only when the service is made; later calls return that
// same object, so a name changed afterwards does not reach it.
LocalLeaderboard* LocalLeaderboard::of(Engine& engine) {
    if (auto* board = engine.service<LocalLeaderboard>()) return board;
    auto* store = engine.service<PersistentStore>();
    if (!store) return nullptr;
    const auto* settings = engine.service<Settings>();
    std::string name = settings ? settings->getString("leaderboard.playerName", kDefaultName) : kDefaultName;
    return &engine.addService<LocalLeaderboard>(engine.log(), store->file(), std::move(name));
}

void LocalLeaderboard::submitRun(Engine& engine, int score, const std::string& day) {
    LocalLeaderboard* board = of(engine);
    if (!board) return;
    // The date of a run follows the game's clock, which a test may set.
    if (day.empty()) board->record(score, DailyRun::today(engine));
    else board->record(score, day, day);
}

// Leaves out the daily argument, so the score counts as an ordinary run.
void LocalLeaderboard::submit(int score) { record(score, DailyRun::clockToday()); }

bool LocalLeaderboard::record(int score, const std::string& date, const std::string& daily) {
    std::string why;
    Db db = openFile(file_, true, why);
    if (!db) {
        log_->warning("[LocalLeaderboard] {}: the run was not recorded ({})", file_.string(), why);
        return false;
    }
    // BEGIN IMMEDIATE takes the write lock at the start, so any wait for another writer happens
    // before work is done. The chain stops at the first failure, leaving that step's reason in
    // why.
    bool ok = exec(db.get(), "BEGIN IMMEDIATE", why) && exec(db.get(), kCreate, why) && addDailyColumn(db.get(), why);
    if (ok) {
        sqlite3_stmt* insert = nullptr;
        ok = sqlite3_prepare_v2(db.get(), "INSERT INTO escape_runs (score, name, date, daily) VALUES (?, ?, ?, ?)", -1,
                                &insert, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_bind_int(insert, 1, score);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how
            // long the string lives.
            sqlite3_bind_text(insert, 2, playerName_.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, date.c_str(), -1, SQLITE_TRANSIENT);
            // Ordinary runs must be stored as NULL, not as an empty text, because the queries tell
            // the two kinds apart with IS NULL.
            if (daily.empty()) sqlite3_bind_null(insert, 4);
            else sqlite3_bind_text(insert, 4, daily.c_str(), -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(insert) == SQLITE_DONE;
        }
        // The message is taken before later calls on the connection can replace it.
        if (!ok) why = sqlite3_errmsg(db.get());
        sqlite3_finalize(insert);
    }
    // Only the best ordinary runs and the latest daily ones are worth
    // keeping; the table stays small for good.
    const std::string keep = std::to_string(kMaxRuns);
    // The two kinds are pruned separately, so many daily runs cannot push out ordinary ones. With
    // 100 better ordinary runs stored, a new lower score is inserted and removed again in the same
    // transaction, and record still returns true. Daily runs are kept by highest id, whatever
    // their day or score.
    const std::string prune =
        "DELETE FROM escape_runs WHERE id NOT IN (SELECT id FROM escape_runs WHERE daily IS NULL "
        "ORDER BY score DESC, id ASC LIMIT " + keep + ") AND id NOT IN (SELECT id FROM escape_runs "
        "WHERE daily IS NOT NULL ORDER BY id DESC LIMIT " + keep + ")";
    ok = ok && exec(db.get(), prune.c_str(), why) && exec(db.get(), "COMMIT", why);
    if (!ok) {
        std::string ignored;
        // The rollback reports into its own string so that the first failure's reason survives for
        // the warning. If BEGIN itself failed there is nothing to roll back, and that error is
        // ignored.
        exec(db.get(), "ROLLBACK", ignored);
        log_->warning("[LocalLeaderboard] {}: the run was not recorded ({})", file_.string(), why);
    }
    return ok;
}

std::optional<std::vector<LeaderboardSource::Entry>> LocalLeaderboard::top(int count) const {
    // A table from before the daily run holds ordinary runs only.
    return query(count, [](sqlite3* db) {
        return hasColumn(db, "daily")
                   ? "SELECT id, score, name FROM escape_runs WHERE daily IS NULL ORDER BY score DESC, id ASC LIMIT ?"
                   : "SELECT id, score, name FROM escape_runs ORDER BY score DESC, id ASC LIMIT ?";
    });
}

std::optional<std::vector<LeaderboardSource::Entry>> LocalLeaderboard::days(int count) const {
    // SQLite takes the bare columns (the id, the name) from the row holding the day's best score.
    return query(count, [](sqlite3* db) {
        // The day is sorted as text, which matches calendar order for the year-month-day form:
        // "2026-12-24" comes before "2026-12-09" in descending order. The null for an older table
        // makes query return an empty list, not a failure.
        return hasColumn(db, "daily") ? "SELECT id, MAX(score), name, daily FROM escape_runs WHERE daily IS NOT NULL "
                                        "GROUP BY daily ORDER BY daily DESC LIMIT ?"
                                      : nullptr;
    });
}

// Keeps "nothing there" apart from "cannot read": a missing file, a missing table or a null
// statement gives an empty list, while a failed open, prepare or step gives nullopt and a warning.
std::optional<std::vector<LeaderboardSource::Entry>> LocalLeaderboard::query(int count,
                                                                             const char* (*choose)(sqlite3*)) const {
    std::vector<Entry> entries;
    // A read-only open of a missing file would fail, so without this check a player with no store
    // yet would get a warning and a failed delivery.
    if (!std::filesystem::exists(file_)) return entries;
    std::string why;
    Db db = openFile(file_, false, why);
    if (!db) {
        log_->warning("[LocalLeaderboard] {}: the leaderboard cannot be read ({})", file_.string(), why);
        return std::nullopt;
    }
    if (!hasTable(db.get())) return entries;
    const char* sql = choose(db.get());
    if (!sql) return entries;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        log_->warning("[LocalLeaderboard] {}: the leaderboard cannot be read ({})", file_.string(),
                      sqlite3_errmsg(db.get()));
        return std::nullopt;
    }
    sqlite3_bind_int(statement, 1, count);
    // The rank is the row's position in the statement's order, so equal scores still get different
    // ranks: 50, 50, 30 become 1, 2, 3. For days it numbers the days, not the scores.
    int rank = 0;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        Entry entry{{"id", std::to_string(sqlite3_column_int64(statement, 0))},
                    {"score", std::to_string(sqlite3_column_int(statement, 1))},
                    {"rank", std::to_string(++rank)},
                    {"name", name ? name : ""}};
        // Only the statement for days selects a fourth column, so ordinary entries carry no "day"
        // key.
        if (sqlite3_column_count(statement) > 3) {
            const auto* day = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
            entry["day"] = day ? day : "";
        }
        entries.push_back(std::move(entry));
    }
    // The loop also ends on an error. Only SQLITE_DONE means all rows were read; otherwise those
    // collected so far are discarded, so a partial list is not shown as complete.
    const bool ok = step == SQLITE_DONE;
    if (!ok) log_->warning("[LocalLeaderboard] {}: the leaderboard cannot be read ({})", file_.string(),
                           sqlite3_errmsg(db.get()));
    sqlite3_finalize(statement);
    if (!ok) return std::nullopt;
    return entries;
}

// Unlike query, this gives nullopt for every failure without logging, so a caller cannot tell an
// unreadable file from a day without runs.
std::optional<int> LocalLeaderboard::bestOfDay(const std::string& day) const {
    if (!std::filesystem::exists(file_)) return std::nullopt;
    std::string why;
    Db db = openFile(file_, false, why);
    if (!db || !hasTable(db.get()) || !hasColumn(db.get(), "daily")) return std::nullopt;
    sqlite3_stmt* query = nullptr;
    std::optional<int> best;
    if (sqlite3_prepare_v2(db.get(), "SELECT MAX(score) FROM escape_runs WHERE daily = ?", -1, &query, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(query, 1, day.c_str(), -1, SQLITE_TRANSIENT);
        // MAX over no rows still returns one row, holding NULL; without the type check that would
        // read as a score of 0.
        if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_type(query, 0) != SQLITE_NULL)
            best = sqlite3_column_int(query, 0);
    }
    sqlite3_finalize(query);
    return best;
}

namespace {

// Both parameters are taken by value so that the coroutine owns them across the wait. A nullopt
// becomes success = false with an empty list.
Routine deliverLater(std::optional<std::vector<LeaderboardSource::Entry>> entries, LeaderboardSource::Delivery done) {
    // An answer never comes inside the call that asked, as over a network.
    co_await nextFrame();
    static const std::vector<LeaderboardSource::Entry> none;
    done(entries.has_value(), entries ? *entries : none);
}

}  // namespace

// The file is read during this call, so the delivery is a snapshot: a run recorded during the wait
// is not in it.
void LocalLeaderboard::requestEntries(Component& host, int count, Delivery done) {
    host.startRoutine(deliverLater(top(count), std::move(done)));
}

void LocalLeaderboard::requestDays(Component& host, int count, Delivery done) {
    host.startRoutine(deliverLater(days(count), std::move(done)));
}
