#pragma once
// StaticValues: everything the game keeps between runs, and a few switches
// for the run, in one process-wide record. Components read and write the
// fields directly; SaveS.Save() writes the saved keys (the fields marked kSaved) to the store.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Log;
class PersistentStore;
}  // namespace engine

class StaticValues {
public:
    // Initial values are in the field list below, with the saved keys.
    static inline float musicVolume;         // 0 to 1
    static inline float soundVolume;         // 0 to 1
    static inline int coins;                 // coin balance
    static inline int HP;                    // the kitten's maximum health
    static inline int Speed;                 // speed level; move speed is Speed + 5
    static inline int Color;                 // skin colour in use
    static inline int level;                 // highest story level won, 0 when none
    static inline int score;                 // points of the current or last escape run
    static inline int highScore;             // best escape-run score
    static inline bool firstEnter;           // privacy notice still to show this run
    static inline bool showgdpr;
    static inline int healthCost;            // price of the next health upgrade
    static inline int SpeedCost;             // price of the next speed upgrade
    static inline bool music;                // music switch
    static inline bool sound;                // sound-effect switch
    static inline bool showed_ban;
    static inline int day;
    static inline std::string lastClaimedTime;
    static inline int qualityLevel;          // chosen graphics quality
    static inline std::vector<int> buying;   // owned colours, in order bought
    static inline std::vector<int> hat_buyed;  // 1 when hat i is owned
    static inline std::vector<int> plants_buyed;
    static inline std::vector<int> chair_buyed;
    static inline std::vector<int> carpet_buyed;
    static inline bool hat;
    static inline std::optional<std::string> hatkey;  // asset key of the worn hat; no value: none
    static inline int selected_chair;
    static inline int selected_carpet;
    static inline int chapter1;
    static inline int chapter2;
    static inline bool mobile;               // touch play: on-screen controls
    static inline bool load;                 // LoadData has finished

    // Writes the saved fields in list order, then asks the store to flush to disk.
    static void SaveData();
    // Reads the saved fields in list order. A missing key reads as the
    // field's initial value, except that a missing list holds eight 0s and a
    // missing hatkey is the empty text. A value the game cannot produce (out
    // of the field's range, text that is not UTF-8) is mended with one warning.
    static void LoadData();
    // Entries as decimals joined by ";" ("1;0;2"); empty list: empty text.
    static std::string ListToString(const std::vector<int>& list);
    // Splits at ";", drops empty pieces, parses each as a decimal 32-bit
    // integer (blanks around it and a sign allowed). Pieces that are not one
    // are skipped, with one warning naming keyName, how many were skipped
    // and the first of them.
    static std::vector<int> StringToList(const std::string& input, const char* keyName = nullptr);

    // The store and log that saves and loads go to; set once at start-up.
    static void bindStore(engine::PersistentStore* store, engine::Log* log);
    static engine::PersistentStore* boundStore() { return store_; }
    static engine::Log* boundLog() { return log_; }

    // Every field back to its initial value (a new process, for tests).
    static void resetToInitial();

private:
    static inline engine::PersistentStore* store_ = nullptr;
    static inline engine::Log* log_ = nullptr;
};

// The saved keys are the kSaved fields, in this order (the order the store
// has always been written in). Ranges are what the game produces: upgrades
// start at 3 and grow by one (capped where a bigger value breaks play),
// prices start at 25 and 50 and double, six fur colours, three quality
// levels, eight chairs, eight carpets, owned-item flags 0 or 1.
template <>
inline void engine::registerType<StaticValues>() {
    engine::reflectStatic<StaticValues>("StaticValues")
        .field("musicVolume", &StaticValues::musicVolume, engine::kSaved, 0.5f).range(0, 1)
        .field("soundVolume", &StaticValues::soundVolume, engine::kSaved, 0.5f).range(0, 1)
        .field("coins", &StaticValues::coins, engine::kSaved, 0).range(0, INT32_MAX)
        .field("HP", &StaticValues::HP, engine::kSaved, 3).range(3, 999)
        .field("Speed", &StaticValues::Speed, engine::kSaved, 3).range(3, 15)
        .field("Color", &StaticValues::Color, engine::kSaved, 0).range(0, 5)
        .field("level", &StaticValues::level, engine::kSaved, 0).range(0, 99)
        .field("score", &StaticValues::score, engine::kSaved, 0).range(0, INT32_MAX)
        .field("highScore", &StaticValues::highScore, engine::kSaved, 0).range(0, INT32_MAX)
        .field("firstEnter", &StaticValues::firstEnter, 0, true)
        .field("showgdpr", &StaticValues::showgdpr, 0, true)
        .field("healthCost", &StaticValues::healthCost, engine::kSaved, 25).range(25, INT32_MAX)
        .field("SpeedCost", &StaticValues::SpeedCost, engine::kSaved, 50).range(50, INT32_MAX)
        .field("music", &StaticValues::music, 0, true)
        .field("sound", &StaticValues::sound, 0, true)
        .field("showed_ban", &StaticValues::showed_ban, 0, false)
        .field("day", &StaticValues::day, engine::kSaved, 1).range(1, INT32_MAX)
        .field("lastClaimedTime", &StaticValues::lastClaimedTime, engine::kSaved, "")
        .field("qualityLevel", &StaticValues::qualityLevel, engine::kSaved, 0).range(0, 2)
        .field("buying", &StaticValues::buying, engine::kSaved, std::vector<int>(10, 0)).range(0, 5)
        .field("hat_buyed", &StaticValues::hat_buyed, engine::kSaved, std::vector<int>(5, 0)).range(0, 1)
        .field("plants_buyed", &StaticValues::plants_buyed, engine::kSaved, std::vector<int>(8, 0)).range(0, 1)
        .field("chair_buyed", &StaticValues::chair_buyed, engine::kSaved, std::vector<int>(7, 0)).range(0, 1)
        .field("carpet_buyed", &StaticValues::carpet_buyed, engine::kSaved, std::vector<int>(8, 0)).range(0, 1)
        .field("hat", &StaticValues::hat, 0, false)
        .field("hatkey", &StaticValues::hatkey, engine::kSaved, std::nullopt)
        .field("selected_chair", &StaticValues::selected_chair, engine::kSaved, 0).range(0, 7)
        .field("selected_carpet", &StaticValues::selected_carpet, engine::kSaved, 0).range(0, 7)
        .field("chapter1", &StaticValues::chapter1, engine::kSaved, 0).range(0, 99)
        .field("chapter2", &StaticValues::chapter2, engine::kSaved, 0).range(0, 99)
        .field("mobile", &StaticValues::mobile, 0, true)
        .field("load", &StaticValues::load, engine::kRunTime, false);
    engine::Statics::add("StaticValues", [] { StaticValues::resetToInitial(); });
}
