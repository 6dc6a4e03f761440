#pragma once
// LeaderboardEntry: one line of the leaderboard as a source delivers it.

#include <string>

struct LeaderboardEntry {
    std::string id;
    int score = 0;
    int rank = 0;
    std::string name;
    std::string day;  // a day of the daily run ("2026-12-24"); empty for an ordinary run
};
