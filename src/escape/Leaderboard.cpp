/*
 * Fills the menu's list from a leaderboard source. Enabling the view or switching lists leads to
 * refresh, which clears the old rows, numbers the request and asks the source; the answer arrives
 * later in OnGetEntriesCompleted. There the text maps are first parsed completely and only then
 * turned into rows, so a bad delivery adds nothing. The daily flag decides both which mark is lit
 * and which request is made, so it must be set before refresh runs.
 */
#include "escape/Leaderboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "escape/LocalLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <string>

using namespace engine;

namespace {

// Succeeds only when the whole text is one int: "12" and "-3" pass, while "", "12a", " 12" and a
// number too large for int fail.
bool decimal(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && p == end;
}

}  // namespace

void Leaderboard::onEnable() { refresh(); }

void Leaderboard::showBest() {
    daily = false;
    refresh();
}

void Leaderboard::showDaily() {
    daily = true;
    refresh();
}

void Leaderboard::refresh() {
    if (GameObject* mark = bestMark.get()) mark->setActive(!daily);
    if (GameObject* mark = dailyMark.get()) mark->setActive(daily);
    if (content) {
        // The template may itself sit under content, so it is spared here; later rows are copied
        // from it.
        for (Transform* row : content->transform()->children())
            if (!board || row != board->transform()) destroy(row->gameObject());
    }
    LeaderboardSource* from = source ? source : LocalLeaderboard::of(engine());
    if (!from) return;
    // A delivery for the list shown before a switch is dropped.
    const uint32_t asked = ++request_;
    // The callback can outlive the view, so it holds a Ref, checked before use, and its own
    // request number. If request 1 is still waiting when a switch makes request 2, the answer to 1
    // no longer matches request_.
    auto done = [self = Ref<Leaderboard>(this), asked](bool ok, const auto& entries) {
        if (self && self->request_ == asked) self->OnGetEntriesCompleted(ok, entries);
    };
    if (daily) from->requestDays(*this, kShown, done);
    else from->requestEntries(*this, kShown, done);
}

void Leaderboard::OnGetEntriesCompleted(bool success, const std::vector<LeaderboardSource::Entry>& entries) {
    if (!success) return;
    std::vector<LeaderboardEntry> parsed;
    parsed.reserve(entries.size());
    for (const LeaderboardSource::Entry& e : entries) {
        auto id = e.find("id"), score = e.find("score"), rank = e.find("rank"), name = e.find("name");
        LeaderboardEntry entry;
        if (id == e.end() || score == e.end() || rank == e.end() || name == e.end() ||
            !decimal(score->second, entry.score) || !decimal(rank->second, entry.rank)) {
            log().warning("[Leaderboard] A delivery with a missing key or a score or rank that is not a whole "
                          "number was dropped");
            return;
        }
        entry.id = id->second;
        entry.name = name->second;
        if (auto day = e.find("day"); day != e.end()) entry.day = day->second;
        parsed.push_back(std::move(entry));
    }
    // A stable sort keeps the delivered order among entries of equal rank.
    std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
    if (!board || !content) return;
    const GameObject& row = *board->gameObject();
    const auto* rowRect = row.getComponent<RectTransform>();
    // Rows already shown (an earlier delivery) stay above the new ones.
    int shown = 0;
    // Rows destroyed by refresh may still be listed as children until their removal is carried
    // out; counting them would push the new rows down.
    for (Transform* t : content->transform()->children())
        if (t != board->transform() && !t->gameObject()->destroyPending()) ++shown;
    for (const LeaderboardEntry& entry : parsed) {
        GameObject* copy = scene().instantiate(row, content->transform());
        copy->setName("Entry" + std::to_string(shown + 1));  // Entry1 is the top row
        copy->transform().setLocalScale(vec3(1));
        // Each row is placed down from the template's own position. With a template 60 units high
        // and a gap of 8, the first row sits at the template's y and the third at y - 2 * 68 = y -
        // 136.
        if (auto* rect = copy->getComponent<RectTransform>(); rect && rowRect)
            rect->anchoredPosition.y = rowRect->anchoredPosition.y - float(shown) * (rowRect->sizeDelta.y + kRowGap);
        copy->setActive(true);
        if (auto* data = copy->getComponent<DataBoard>()) data->init(entry);
        ++shown;
    }
}
