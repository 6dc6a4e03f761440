#pragma once
// DailyRun: the escape run of the day. Every player's daily run of one UTC
// day plays the same street, obstacles and cars: the street's generator is
// seeded from the day alone, whatever the game's own seed. The day comes
// from the clock, or from the setting "clock.today" ("2026-12-24"), which
// lets a test play any day it likes.
//
// The daily run keeps its own record (PlayOptions.dailyRecord of
// PlayOptions.dailyDay) and its own rows in the local leaderboard.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

class DailyRun {
public:
    // The day of the daily run being played; empty while the ordinary run plays.
    static inline std::string day;

    // Declares "clock.today" (registerStateTypes calls it).
    static void declareSettings();
    // Today's UTC date as "YYYY-MM-DD": "clock.today" when it holds a date,
    // else the system clock's.
    static std::string today(engine::Engine& engine);
    // Today's UTC date by the system clock alone.
    static std::string clockToday();
    // Whether text is a date of the form "YYYY-MM-DD".
    static bool isDay(std::string_view text);
    // The street's seed for a day: the same on every machine.
    static uint64_t seedOf(std::string_view day);
    // The best daily-run score of the given day so far (0 when none).
    static int bestOf(std::string_view day);
    // Records score as the day's run; true when it is the day's new best.
    static bool offer(std::string_view day, int score);
};

template <>
inline void engine::registerType<DailyRun>() {
    engine::reflectStatic<DailyRun>("DailyRun").field("day", &DailyRun::day, 0, std::string());
    engine::Statics::add("DailyRun", [] { DailyRun::day.clear(); });
}
