#pragma once
// LocalLeaderboard: this player's best escape runs, kept in the game's
// SQLite store file in a table of its own:
//
//   CREATE TABLE escape_runs (id INTEGER PRIMARY KEY, score INTEGER NOT NULL,
//                             name TEXT NOT NULL, date TEXT NOT NULL, daily TEXT)
//
// daily is the day of a daily run ("2026-12-24") and empty (NULL) for the
// ordinary run; a table from before the daily run, without the column, gets
// it added on the next write and keeps its rows as ordinary runs. The view
// lists the best ordinary runs, or the days of the daily run (the best run
// of each day, the latest day first). A rank is not stored: it is the
// run's place by score (higher first; an earlier run first among equal
// scores). Only the best kMaxRuns ordinary runs and the latest kMaxRuns
// daily runs are kept. The player's name comes from the setting "leaderboard.playerName"
// (default "Kitten"). Each call opens the file, does its work in one
// transaction and closes it again, so a store file moved aside or made anew
// by the saved game is simply the file used next time. A file that cannot be
// read or written logs one warning and loses nothing else: the list is then
// empty (delivered as a failure) and the run is not recorded.

#include "escape/LeaderboardSource.h"

#include "engine/core/Engine.h"

struct sqlite3;

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class LocalLeaderboard : public LeaderboardSource, public engine::EngineService {
public:
    static constexpr int kMaxRuns = 100;
    static constexpr const char* kTable = "escape_runs";

    LocalLeaderboard(engine::Log& log, std::filesystem::path storeFile, std::string playerName);

    // Declares the setting "leaderboard.playerName" (registerEscapeTypes calls it).
    static void declareSettings();

    // The engine's local leaderboard on its saved game's file (made on first
    // use); null when the engine has no store.
    static LocalLeaderboard* of(engine::Engine& engine);
    // Submits score to the engine's leaderboard, if it has one, as a run of
    // the daily run of day, or of the ordinary run when day is empty.
    static void submitRun(engine::Engine& engine, int score, const std::string& day = {});

    void requestEntries(engine::Component& host, int count, Delivery done) override;
    void requestDays(engine::Component& host, int count, Delivery done) override;
    void submit(int score) override;

    // The best count runs now, best first; nullopt when the file cannot be read.
    std::optional<std::vector<Entry>> top(int count) const;
    // The latest count days of the daily run, the latest first, each with
    // its best run (an entry with the key "day"); nullopt when the file
    // cannot be read.
    std::optional<std::vector<Entry>> days(int count) const;
    // Records a run with the given date text ("2026-12-24"); daily is the
    // day of a daily run, empty for the ordinary run.
    bool record(int score, const std::string& date, const std::string& daily = {});
    // The best score of the daily runs of day; nullopt when there is none
    // or the file cannot be read.
    std::optional<int> bestOfDay(const std::string& day) const;

    const std::string& playerName() const { return playerName_; }

private:
    // The rows the statement choose gives for the file's table (columns id,
    // score, name and, for days, the day; null: no rows) bound to count.
    std::optional<std::vector<Entry>> query(int count, const char* (*choose)(sqlite3*)) const;

    engine::Log* log_;
    std::filesystem::path file_;
    std::string playerName_;
};
