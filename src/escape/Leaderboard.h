#pragma once
// Leaderboard: the menu's list of best runs, or of the daily run's days
// (daily). When it is enabled, or switched between the two, it clears its
// rows and asks the leaderboard source for the best entries; each
// successful delivery adds one row per entry (a copy of the row template
// under content), sorted by rank. A delivery with a missing key or a score
// or rank that is not a decimal integer is dropped whole.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"
#include "escape/DataBoard.h"
#include "escape/LeaderboardSource.h"

#include <vector>

class Leaderboard : public engine::Component {
public:
    engine::Ref<DataBoard> board;                 // the row template (kept inactive)
    engine::Ref<engine::RectTransform> content;   // the list's container
    bool daily = false;                           // the daily run's days instead of the best runs
    // Shown while the list of best runs, or of days, is shown (the switch's marks).
    engine::Ref<engine::GameObject> bestMark;
    engine::Ref<engine::GameObject> dailyMark;

    // How many entries the view asks for.
    static constexpr int kShown = 10;
    // Canvas units between two rows.
    static constexpr float kRowGap = 8;

    void onEnable() override;
    // The switch above the list.
    void showBest();
    void showDaily();

    void OnGetEntriesCompleted(bool success, const std::vector<LeaderboardSource::Entry>& entries);

    // The source asked when the view opens; the local leaderboard when none
    // was set (a test or a network source sets its own).
    static inline LeaderboardSource* source = nullptr;

private:
    void refresh();
    uint32_t request_ = 0;  // the latest request; earlier deliveries are stale
};

template <>
inline void engine::registerType<Leaderboard>() {
    engine::reflect<Leaderboard>("Leaderboard")
        .field("board", &Leaderboard::board)
        .field("content", &Leaderboard::content)
        .field("daily", &Leaderboard::daily)
        .field("bestMark", &Leaderboard::bestMark)
        .field("dailyMark", &Leaderboard::dailyMark)
        .method("showBest", &Leaderboard::showBest)
        .method("showDaily", &Leaderboard::showDaily);
    engine::Statics::add("Leaderboard", [] { Leaderboard::source = nullptr; });
}

