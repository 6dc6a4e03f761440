#include "state/StaticValues.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/data/PersistentStore.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

// What a load reads for a list key the store does not have.
constexpr const char* kMissingList = "0; 0; 0; 0; 0; 0; 0; 0";

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

const std::vector<std::string> StaticValues::keys = {
    "musicVolume", "soundVolume", "coins", "HP", "Speed", "Color", "level", "score",
    "highScore", "healthCost", "SpeedCost", "day", "lastClaimedTime", "qualityLevel", "buying", "hat_buyed",
    "plants_buyed", "chair_buyed", "carpet_buyed", "hatkey", "selected_chair", "selected_carpet", "chapter1", "chapter2",
};

void StaticValues::bindStore(engine::PersistentStore* store, engine::Log* log) {
    store_ = store;
    log_ = log;
}

std::string StaticValues::ListToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ';';
        out += std::to_string(list[i]);
    }
    return out;
}

std::vector<int> StaticValues::StringToList(const std::string& input, const char* keyName) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find(';', start);
        if (end == std::string::npos) end = input.size();
        std::string_view piece(input.data() + start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        std::string_view digits = trim(piece);
        // One sign only: from_chars would read the "-5" of "+-5".
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
        int64_t value = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool ok = !digits.empty() && ec == std::errc() && p == digits.data() + digits.size() &&
                        value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        if (!ok) {
            // A damaged store may hold any bytes: the message quotes only the start of the piece.
            constexpr size_t kShown = 40;
            if (log_)
                log_->warning("Saved list \"{}\" has a piece that is not a 32-bit integer: \"{}{}\"; skipped",
                              keyName ? keyName : "?", std::string(piece.substr(0, kShown)),
                              piece.size() > kShown ? "..." : "");
            continue;
        }
        out.push_back(int(value));
    }
    return out;
}

void StaticValues::SaveData() {
    if (!store_) {
        if (log_) log_->error("StaticValues: no store to save to");
        return;
    }
    engine::PersistentStore& s = *store_;
    s.setFloat("musicVolume", musicVolume);
    s.setFloat("soundVolume", soundVolume);
    s.setInt("coins", coins);
    s.setInt("HP", HP);
    s.setInt("Speed", Speed);
    s.setInt("Color", Color);
    s.setInt("level", level);
    s.setInt("score", score);
    s.setInt("highScore", highScore);
    s.setInt("healthCost", healthCost);
    s.setInt("SpeedCost", SpeedCost);
    s.setInt("day", day);
    s.setString("lastClaimedTime", lastClaimedTime);
    s.setInt("qualityLevel", qualityLevel);
    s.setString("buying", ListToString(buying));
    s.setString("hat_buyed", ListToString(hat_buyed));
    s.setString("plants_buyed", ListToString(plants_buyed));
    s.setString("chair_buyed", ListToString(chair_buyed));
    s.setString("carpet_buyed", ListToString(carpet_buyed));
    s.setString("hatkey", hatkey.value_or(""));
    s.setInt("selected_chair", selected_chair);
    s.setInt("selected_carpet", selected_carpet);
    s.setInt("chapter1", chapter1);
    s.setInt("chapter2", chapter2);
    s.save();
}

void StaticValues::LoadData() {
    if (!store_) {
        if (log_) log_->error("StaticValues: no store to load from");
        return;
    }
    const engine::PersistentStore& s = *store_;
    auto list = [&](const char* key) { return StringToList(s.getString(key, kMissingList), key); };
    musicVolume = s.getFloat("musicVolume", 0.5f);
    soundVolume = s.getFloat("soundVolume", 0.5f);
    coins = s.getInt("coins", 0);
    HP = s.getInt("HP", 3);
    Speed = s.getInt("Speed", 3);
    Color = s.getInt("Color", 0);
    level = s.getInt("level", 0);
    score = s.getInt("score", 0);
    highScore = s.getInt("highScore", 0);
    healthCost = s.getInt("healthCost", 25);
    SpeedCost = s.getInt("SpeedCost", 50);
    day = s.getInt("day", 1);
    lastClaimedTime = s.getString("lastClaimedTime", "");
    qualityLevel = s.getInt("qualityLevel", 0);
    buying = list("buying");
    hat_buyed = list("hat_buyed");
    plants_buyed = list("plants_buyed");
    chair_buyed = list("chair_buyed");
    carpet_buyed = list("carpet_buyed");
    hatkey = s.getString("hatkey", "");
    selected_chair = s.getInt("selected_chair", 0);
    selected_carpet = s.getInt("selected_carpet", 0);
    chapter1 = s.getInt("chapter1", 0);
    chapter2 = s.getInt("chapter2", 0);
    load = true;
}

void StaticValues::resetToInitial() {
    musicVolume = 0.5f;
    soundVolume = 0.5f;
    coins = 0;
    HP = 3;
    Speed = 3;
    Color = 0;
    level = 0;
    score = 0;
    highScore = 0;
    firstEnter = true;
    showgdpr = true;
    healthCost = 25;
    SpeedCost = 50;
    music = true;
    sound = true;
    showed_ban = false;
    day = 1;
    lastClaimedTime.clear();
    qualityLevel = 0;
    buying = std::vector<int>(10, 0);
    hat_buyed = std::vector<int>(5, 0);
    plants_buyed = std::vector<int>(8, 0);
    chair_buyed = std::vector<int>(7, 0);
    carpet_buyed = std::vector<int>(8, 0);
    hat = false;
    hatkey.reset();
    selected_chair = 0;
    selected_carpet = 0;
    chapter1 = 0;
    chapter2 = 0;
    mobile = true;
    load = false;
}
