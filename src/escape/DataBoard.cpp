/*
 * Fills a leaderboard row's labels from one entry, skipping unset labels; a non-empty day replaces
 * the rank.
 */
#include "escape/DataBoard.h"

#include "i18n/lang_static.h"

#include <string>

void DataBoard::init(const LeaderboardEntry& entry) {
    if (rank) rank->text = entry.day.empty() ? lang_static::rang + std::to_string(entry.rank) : entry.day;
    if (nick) nick->text = entry.name;
    if (score) score->text = lang_static::score + std::to_string(entry.score);
}
