#pragma once
// A loop of player actions that save, written as a scenario, and what the
// store must hold after each of its saves.
//
// Before every action the loop sets the keys no action touches to values
// made from a marker number n (coins n, day n, lastClaimedTime "t<n>", the
// lists ...). The action then saves: a drag of the music or sound slider
// (one save per change of value), a step of the quality picker, a purchase
// in one of the menu's shops (furniture, hats, colours, upgrades, paid from
// coins set to the marker plus the price), or the test room played to its end (the win saves, then the result panel's menu button
// pays 6 coins and saves under marker n + 1). So the store, read at any
// moment, must hold all 24 keys of one marker: the marker keys exact, the
// dragged volume within its drag, the rest exact.

#include "GameProcess.h"

#include <map>
#include <random>
#include <string>

namespace quality {

// What one save leaves under a key: an exact int or text, or a float within [lo, hi].
struct Expected {
    int kind = 0;  // 0 int, 1 float, 2 text
    int64_t i = 0;
    double lo = 0, hi = 0;
    std::string t;
};
using Snapshot = std::map<std::string, Expected>;

// What the game loads from an empty store.
Snapshot firstStartSnapshot();
// Exactly what a store holds (every row of it).
Snapshot snapshotOf(const StoreFile& file);
// Empty when the stored rows are what snapshot allows; else what differs.
std::string differences(const Snapshot& snapshot, const StoreFile& file);

struct SavePlan {
    std::string script;              // the scenario
    std::map<int, Snapshot> saves;   // marker -> what its saves write
    int lastMarker = 0;
    int purchases = 0;               // actions that buy in a menu shop
};

// Steps random actions after the start (privacy notice accepted, settings
// open), markers from firstMarker on, starting from what the store holds.
SavePlan makeSavePlan(std::mt19937& random, const Snapshot& start, int firstMarker, int steps);

}  // namespace quality
