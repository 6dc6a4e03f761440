#pragma once
// LeaderboardSource: where the leaderboard view's entries come from and
// where a finished run goes. The game ships a local source (this player's
// best runs, LocalLeaderboard); a network source takes its place behind the
// same two calls. Entries are delivered as a network answer would be: text
// maps with the keys "id", "score", "rank" and "name", later, on the main
// thread, through the callback.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Component;
}

class LeaderboardSource {
public:
    using Entry = std::map<std::string, std::string>;
    using Delivery = std::function<void(bool success, const std::vector<Entry>& entries)>;

    virtual ~LeaderboardSource() = default;
    // Asks for the best count entries; done is called in a later frame, on
    // the main thread, while host lives (host's routines carry the wait).
    virtual void requestEntries(engine::Component& host, int count, Delivery done) = 0;
    // Asks for the latest count days of the daily run, the latest first,
    // each with its best run and the key "day"; a source that keeps no
    // daily runs delivers none.
    virtual void requestDays(engine::Component& host, int count, Delivery done);
    // Records a finished run's score for this player.
    virtual void submit(int score) = 0;
};
