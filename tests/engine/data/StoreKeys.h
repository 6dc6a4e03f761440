#pragma once
// The 24 keys the saved game writes, with their store types, and the values
// save number n gives them, so a test can tell which save a key came from.

#include "engine/data/PersistentStore.h"

#include <optional>
#include <string>

namespace test {

enum class StoreType { Int, Float, Text };

struct StoreKey {
    const char* name;
    StoreType type;
};

inline constexpr StoreKey kStoreKeys[24] = {
    {"musicVolume", StoreType::Float}, {"soundVolume", StoreType::Float}, {"coins", StoreType::Int},
    {"HP", StoreType::Int},            {"Speed", StoreType::Int},         {"Color", StoreType::Int},
    {"level", StoreType::Int},         {"score", StoreType::Int},         {"highScore", StoreType::Int},
    {"healthCost", StoreType::Int},    {"SpeedCost", StoreType::Int},     {"day", StoreType::Int},
    {"lastClaimedTime", StoreType::Text}, {"qualityLevel", StoreType::Int}, {"buying", StoreType::Text},
    {"hat_buyed", StoreType::Text},    {"plants_buyed", StoreType::Text}, {"chair_buyed", StoreType::Text},
    {"carpet_buyed", StoreType::Text}, {"hatkey", StoreType::Text},       {"selected_chair", StoreType::Int},
    {"selected_carpet", StoreType::Int}, {"chapter1", StoreType::Int},    {"chapter2", StoreType::Int},
};

// Sets every key to what save n writes.
inline void setAll(engine::PersistentStore& store, int n) {
    for (int i = 0; i < 24; ++i) {
        const StoreKey& k = kStoreKeys[i];
        switch (k.type) {
        case StoreType::Int: store.setInt(k.name, n * 100 + i); break;
        case StoreType::Float: store.setFloat(k.name, float(n) + 0.25f * float(i)); break;
        case StoreType::Text: store.setString(k.name, std::to_string(n) + ";" + k.name); break;
        }
    }
}

// The save number key i holds, or nothing when it is missing or not of that form.
inline std::optional<int> saveOf(const engine::PersistentStore& store, int i) {
    const StoreKey& k = kStoreKeys[i];
    if (!store.hasKey(k.name)) return std::nullopt;
    switch (k.type) {
    case StoreType::Int: {
        int v = store.getInt(k.name, -1);
        if (v < 0 || v % 100 != i) return std::nullopt;
        return v / 100;
    }
    case StoreType::Float: {
        float v = store.getFloat(k.name, -1);
        int n = int(v - 0.25f * float(i) + 0.5f);
        if (v < 0 || float(n) + 0.25f * float(i) != v) return std::nullopt;
        return n;
    }
    case StoreType::Text: {
        std::string v = store.getString(k.name, "");
        auto semi = v.find(';');
        if (semi == std::string::npos || v.substr(semi + 1) != k.name) return std::nullopt;
        return std::stoi(v.substr(0, semi));
    }
    }
    return std::nullopt;
}

}  // namespace test
