/*
 * Switches the menu between its tabs. Each tab method sets its mark by tab number and opens its
 * panel by panel number; the two differ because panels also holds the locked ones, so the escape
 * run is mark 2 but panel 3. open folds the other panels through closeall, then unfolds its own by
 * scaling its width.
 */
#include "flow/LevelHeader.h"

#include "engine/core/Log.h"
#include "tween/MicroTween.h"

namespace {
constexpr float kFoldSeconds = 0.2f;
}  // namespace

void LevelHeader::start() {
    instance = this;
    open1();
}

void LevelHeader::open1() {
    mark(0);
    open(0, "Levels");
}
void LevelHeader::open2() {
    mark(1);
    open(1, "Chapter2");
}
void LevelHeader::openescape() {
    mark(2);
    open(3, "Escape");
}
void LevelHeader::openfreemode() {
    mark(3);
    open(5, "Free");
}
void LevelHeader::openleaderboard() {
    mark(4);
    open(7, "LeaderBoard");
}

void LevelHeader::mark(size_t tab) {
    for (size_t i = 0; i < marks.size(); ++i)
        if (engine::GameObject* m = marks[i].get()) m->setActive(i == tab);
}

void LevelHeader::closeall(std::string_view all) {
    for (auto& panel : panels) {
        if (!panel || panel->gameObject()->name() == all) continue;
        MicroTween::Scale(*panel->transform(), {0, 1, 1}, kFoldSeconds, MicroTween::EaseType::Linear);
    }
}

void LevelHeader::open(size_t index, std::string_view name) {
    // Folding comes before the check, so a missing panel still leaves the others folded.
    closeall(name);
    if (index >= panels.size() || !panels[index]) {
        log().warning("[LevelHeader] No panel {} (\"{}\") is set", index, name);
        return;
    }
    engine::RectTransform& panel = *panels[index];
    panel.gameObject()->setActive(true);
    MicroTween::Scale(*panel.transform(), {1, 1, 1}, kFoldSeconds, MicroTween::EaseType::Linear);
}
