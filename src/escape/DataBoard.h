#pragma once
// DataBoard: one row of the leaderboard: rank, the player's name and score;
// for a day of the daily run, the day in the rank's place.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "escape/LeaderboardEntry.h"

class DataBoard : public engine::Component {
public:
    engine::Ref<engine::Text> nick;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> score;

    void init(const LeaderboardEntry& entry);
};

template <>
inline void engine::registerType<DataBoard>() {
    engine::reflect<DataBoard>("DataBoard")
        .field("nick", &DataBoard::nick)
        .field("rank", &DataBoard::rank)
        .field("score", &DataBoard::score);
}
