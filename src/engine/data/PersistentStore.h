#pragma once
// PersistentStore: the saved game's integer, float and text values by key,
// kept in SQLite in the data folder (save.db).
//
// Sets go to memory and are read back at once; they reach the disk only on
// save(), which writes every pending change in one transaction (WAL journal,
// synchronous=FULL), so a save is all or nothing even if the process dies
// in the middle of it. A store file that is not ours, is of a newer schema,
// has other tables, columns, triggers or views than ours, or is damaged is
// moved aside as save.db.bad-YYYYmmdd-HHMMSS, an error is logged and the
// game starts from defaults. A file that cannot be read for a while (disk
// I/O error, full disk, no memory, locked by another program past a busy
// timeout) is left alone: the game plays from defaults and does not save
// in that run. A file replaced or deleted while the game runs is noticed
// before the next save, which writes every value into the file now at the
// path (or a new one). A store in a folder the game may not write is still read. A failed save (full disk, read-only folder)
// logs one error, keeps every value in memory and is retried by the next
// save; when that save has to start a new file, it writes every value, not
// only the changed ones. Nothing here throws into the game.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PersistentStore : public EngineService {
public:
    // Bumped when the tables change; a file of a newer version is not read.
    static constexpr int kSchemaVersion = 1;
    // Marks a SQLite file as a store of this game ("KITN").
    static constexpr int32_t kApplicationId = 0x4B49544E;
    // How long a file locked by another program is waited for.
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens file (creating it and its folder when missing).
    PersistentStore(Log& log, std::filesystem::path file);
    ~PersistentStore() override;
    PersistentStore(const PersistentStore&) = delete;
    PersistentStore& operator=(const PersistentStore&) = delete;

    // The store file in a data folder.
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir) { return dataDir / "save.db"; }

    // The value under key, or def when there is none or it is of another type.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0) const;
    std::string getString(std::string_view key, std::string def = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    // Forgets every value; the next save empties the file too.
    void deleteAll();

    // Writes every change since the last successful save in one transaction.
    // Returns false (after logging an error) when it could not.
    bool save();
    // Changes not yet on disk.
    bool dirty() const { return clearOnSave_ || !pending_.empty(); }

    const std::filesystem::path& file() const { return file_; }
    // Transactions committed by this store (saves that wrote something).
    uint64_t commits() const { return commits_; }
    // Where the last unreadable file was moved, if this run moved one.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // The file or its folder cannot be written: values were read, saves fail.
    bool readOnly() const { return readOnly_; }
    // The file could not be read for a while at start: it is left alone and
    // this run does not save.
    bool held() const { return held_; }

private:
    using Value = std::variant<int64_t, double, std::string>;
    // What opening or reading found: a store, a file that is not one (moved
    // aside), or a moment when it cannot be read (left alone).
    enum class Outcome { Ok, Damaged, Transient };
    // The file at a path: device and inode, or the errno of stat.
    struct Identity {
        int error = ENOENT;
        uint64_t device = 0, inode = 0;
        bool operator==(const Identity&) const = default;
    };
    static Identity identityOf(const std::filesystem::path& file);
    bool open();
    bool openExisting();
    bool openReadOnly();
    // Checks the open file is a whole store of ours and takes its values.
    Outcome readAll(std::string& why);
    // Tables, columns, key; no triggers, views or other indexes.
    Outcome checkSchema(std::string& why);
    // The transient case: reported, and saves held when nothing was read.
    void notNow(const std::string& why);
    // Marks every value to be written by the next save.
    void writeEverything();
    bool createFresh();
    void moveAside(const std::string& why);
    // Opens the file again for a save, gathering what went wrong in why
    // instead of the log, so a failed save logs one error.
    bool reopenForSave(std::string& why);
    // An open failure: logged, or kept in quietWhy_ during reopenForSave.
    void report(LogLevel level, const std::string& why, const std::string& message);
    void close();
    bool exec(const char* sql, std::string& error);

    Log* log_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;   // what the game sees
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // changes to write; nullopt deletes
    bool clearOnSave_ = false;
    uint64_t commits_ = 0;
    std::optional<std::filesystem::path> movedAside_;
    bool readOnly_ = false;
    bool read_ = false;   // a file was read (or made) in this run
    bool held_ = false;
    Identity identity_;   // of the file open in db_
    std::string* quietWhy_ = nullptr;
};

}  // namespace engine
