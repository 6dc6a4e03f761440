#pragma once
// StaticValues: everything the game keeps between runs, and a few switches
// for the run, in one process-wide record. Components read and write the
// fields directly; SaveS.Save() writes the 24 persisted keys to the store.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Log;
class PersistentStore;
}  // namespace engine

class StaticValues {
public:
    static inline float musicVolume = 0.5f;        // 0 to 1
    static inline float soundVolume = 0.5f;        // 0 to 1
    static inline int coins = 0;                   // coin balance
    static inline int HP = 3;                      // the kitten's maximum health
    static inline int Speed = 3;                   // speed level; move speed is Speed + 5
    static inline int Color = 0;                   // skin colour in use
    static inline int level = 0;                   // highest story level won, 0 when none
    static inline int score = 0;                   // points of the current or last escape run
    static inline int highScore = 0;               // best escape-run score
    static inline bool firstEnter = true;          // privacy notice still to show this run; not saved
    static inline bool showgdpr = true;            // not saved
    static inline int healthCost = 25;             // price of the next health upgrade
    static inline int SpeedCost = 50;              // price of the next speed upgrade
    static inline bool music = true;               // music switch; not saved
    static inline bool sound = true;               // sound-effect switch; not saved
    static inline bool showed_ban = false;         // not saved
    static inline int day = 1;
    static inline std::string lastClaimedTime;
    static inline int qualityLevel = 0;            // chosen graphics quality
    static inline std::vector<int> buying = std::vector<int>(10, 0);        // owned colours, in order bought
    static inline std::vector<int> hat_buyed = std::vector<int>(5, 0);      // 1 when hat i is owned
    static inline std::vector<int> plants_buyed = std::vector<int>(8, 0);
    static inline std::vector<int> chair_buyed = std::vector<int>(7, 0);
    static inline std::vector<int> carpet_buyed = std::vector<int>(8, 0);
    static inline bool hat = false;                // not saved
    static inline std::optional<std::string> hatkey;  // asset key of the worn hat; no value: none
    static inline int selected_chair = 0;
    static inline int selected_carpet = 0;
    static inline int chapter1 = 0;
    static inline int chapter2 = 0;
    static inline bool mobile = true;              // touch play: on-screen controls; not saved
    static inline bool load = false;               // LoadData has finished; not saved

    // Writes the 24 keys in order, then asks the store to flush to disk.
    static void SaveData();
    // Reads the 24 keys in order, each with its value for a missing key.
    static void LoadData();
    // Entries as decimals joined by ";" ("1;0;2"); empty list: empty text.
    static std::string ListToString(const std::vector<int>& list);
    // Splits at ";", drops empty pieces, parses each as a decimal 32-bit
    // integer (blanks around it and a sign allowed). A piece that is not one
    // is skipped with a warning naming keyName.
    static std::vector<int> StringToList(const std::string& input, const char* keyName = nullptr);

    // The store and log that saves and loads go to; set once at start-up.
    static void bindStore(engine::PersistentStore* store, engine::Log* log);

    // Every field back to its initial value (a new process, for tests).
    static void resetToInitial();

private:
    // The names of the persisted keys, in save order.
    static const std::vector<std::string> keys;
    static inline engine::PersistentStore* store_ = nullptr;
    static inline engine::Log* log_ = nullptr;
};

template <>
inline void engine::registerType<StaticValues>() {
    engine::reflectStatic<StaticValues>("StaticValues")
        .field("musicVolume", &StaticValues::musicVolume)
        .field("soundVolume", &StaticValues::soundVolume)
        .field("coins", &StaticValues::coins)
        .field("HP", &StaticValues::HP)
        .field("Speed", &StaticValues::Speed)
        .field("Color", &StaticValues::Color)
        .field("level", &StaticValues::level)
        .field("score", &StaticValues::score)
        .field("highScore", &StaticValues::highScore)
        .field("firstEnter", &StaticValues::firstEnter)
        .field("showgdpr", &StaticValues::showgdpr)
        .field("healthCost", &StaticValues::healthCost)
        .field("SpeedCost", &StaticValues::SpeedCost)
        .field("music", &StaticValues::music)
        .field("sound", &StaticValues::sound)
        .field("showed_ban", &StaticValues::showed_ban)
        .field("day", &StaticValues::day)
        .field("lastClaimedTime", &StaticValues::lastClaimedTime)
        .field("qualityLevel", &StaticValues::qualityLevel)
        .field("buying", &StaticValues::buying)
        .field("hat_buyed", &StaticValues::hat_buyed)
        .field("plants_buyed", &StaticValues::plants_buyed)
        .field("chair_buyed", &StaticValues::chair_buyed)
        .field("carpet_buyed", &StaticValues::carpet_buyed)
        .field("hat", &StaticValues::hat)
        .field("hatkey", &StaticValues::hatkey)
        .field("selected_chair", &StaticValues::selected_chair)
        .field("selected_carpet", &StaticValues::selected_carpet)
        .field("chapter1", &StaticValues::chapter1)
        .field("chapter2", &StaticValues::chapter2)
        .field("mobile", &StaticValues::mobile)
        .field("load", &StaticValues::load);
    engine::Statics::add("StaticValues", [] { StaticValues::resetToInitial(); });
}
