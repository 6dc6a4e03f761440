#pragma once
// PlayOptions: the player's choices for the daily run, the ghost, assist
// mode and the vision cones' colours, and the daily run's record. They are
// kept in the saved game's store under keys of their own, written by save()
// when one changes, never by SaveS.Save(): the saved game's own keys stay
// as they have always been.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <string>

class PlayOptions {
public:
    // Initial values are in the field list below.
    static inline std::string dailyDay;  // UTC day ("2026-12-24") that dailyRecord belongs to
    static inline int dailyRecord;       // best daily-run score of dailyDay
    static inline int ghost;             // 1: the best run's ghost runs beside the kitten
    static inline int assist;            // 1: assist mode (the last life is not lost, the run does not speed up)
    static inline int conePalette;       // the vision cones' colours: one of kPalettes

    static constexpr int kPalettes = 3;

    // Reads every field from the saved game's store (StaticValues::LoadData
    // calls it); a value out of its range reads as the initial value, with a warning.
    static void load();
    // Writes every field and saves the store.
    static void save();
    static void resetToInitial();
};

template <>
inline void engine::registerType<PlayOptions>() {
    engine::reflectStatic<PlayOptions>("PlayOptions")
        .field("dailyDay", &PlayOptions::dailyDay, engine::kSaved, std::string())
        .field("dailyRecord", &PlayOptions::dailyRecord, engine::kSaved, 0).range(0, INT32_MAX)
        .field("ghost", &PlayOptions::ghost, engine::kSaved, 1).range(0, 1)
        .field("assist", &PlayOptions::assist, engine::kSaved, 0).range(0, 1)
        .field("conePalette", &PlayOptions::conePalette, engine::kSaved, 0).range(0, PlayOptions::kPalettes - 1);
    engine::Statics::add("PlayOptions", [] { PlayOptions::resetToInitial(); });
}
