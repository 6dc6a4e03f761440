#pragma once
// Reward: one prize of the gift box, set in the scene.

#include "engine/core/Reflect.h"

#include <string>

struct Reward {
    std::string rewardName;  // also the key of the distribution test
    int amount = 0;          // how much of it is given
    float dropChance = 100;  // weight in the draw
};

template <>
inline void engine::registerType<Reward>() {
    engine::reflectRecord<Reward>("Reward")
        .field("rewardName", &Reward::rewardName)
        .field("amount", &Reward::amount)
        .field("dropChance", &Reward::dropChance);
}
