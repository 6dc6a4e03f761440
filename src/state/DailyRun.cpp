/*
 * Works out the UTC day of the daily run, turns its text into a street seed, and keeps one day's
 * best score in PlayOptions. The same day text is both the seed's input and the key of the record.
 * Scores change in memory only; PlayOptions::save() is what stores them.
 */
#include "state/DailyRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "state/PlayOptions.h"

#include <cctype>
#include <chrono>
#include <ctime>

using namespace engine;

void DailyRun::declareSettings() {
    Settings::declare({"clock.today", SettingKind::Text,
                       "the UTC date the daily run takes as today (\"2026-12-24\"); empty: the system clock's"});
}

bool DailyRun::isDay(std::string_view text) {
    // The length test comes first, so the fixed indexes below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int date = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && date >= 1 && date <= 31;
}

std::string DailyRun::today(Engine& engine) {
    if (const auto* settings = engine.service<Settings>()) {
        std::string set = settings->getString("clock.today", "");
        if (isDay(set)) return set;
        if (!set.empty())
            engine.log().warning("[DailyRun] clock.today \"{}\" is not a date like \"2026-12-24\"; the system clock is used",
                                 set);
    }
    return clockToday();
}

std::string DailyRun::clockToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Fixed-width unsigned arithmetic wraps the same way everywhere, which std::hash would not
// promise.
uint64_t DailyRun::seedOf(std::string_view day) {
    // FNV-1a of the date's text, then a final mix so that neighbouring days
    // are far apart as seeds.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : day) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

int DailyRun::bestOf(std::string_view day) { return PlayOptions::dailyDay == day ? PlayOptions::dailyRecord : 0; }

bool DailyRun::offer(std::string_view day, int score) {
    // Only one day's record is kept. With 120 on record for one day, offering 80 for another
    // clears it to 0, then records 80 and returns true. An equal score is not a new best.
    if (PlayOptions::dailyDay != day) {
        PlayOptions::dailyDay = std::string(day);
        PlayOptions::dailyRecord = 0;
    }
    if (score <= PlayOptions::dailyRecord) return false;
    PlayOptions::dailyRecord = score;
    return true;
}
