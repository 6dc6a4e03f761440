#pragma once
// LevelHeader: the menu's row of tabs (Chapter 1, Chapter 2, escape run,
// free mode, leaderboard). Each tab unfolds its panel and folds the others
// to zero width; folded panels stay switched on. It starts nothing itself.
//
// panels, by index; each panel's object must carry exactly this name:
//   0 "Levels"  1 "Chapter2"  2 "Chapter2locked"  3 "Escape"
//   4 "Escape2locked"  5 "Free"  6 "Freelocked"  7 "LeaderBoard"
// No tab opens the three locked panels; they keep their places in the list.
//
// marks, one per tab in the row's order (Chapter 1, Chapter 2, escape run,
// free mode, leaderboard): the mark that shows which tab is open; the open
// tab's mark is switched on and the others off.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"

#include <string_view>
#include <vector>

class LevelHeader : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> panels;  // the screen's panels, by the index above
    std::vector<engine::Ref<engine::GameObject>> marks;       // each tab's "open" mark, in the row's order

    static inline engine::Ref<LevelHeader> instance;  // the newest screen

    // Sets instance and opens the Chapter 1 panel.
    void start() override;

    void open1();            // "Levels"
    void open2();            // "Chapter2"
    void openescape();       // "Escape"
    void openfreemode();     // "Free"
    void openleaderboard();  // "LeaderBoard"

    // Folds every panel not named all over 0.2 s.
    void closeall(std::string_view all);

private:
    void open(size_t index, std::string_view name);
    void mark(size_t tab);
};

template <>
inline void engine::registerType<LevelHeader>() {
    engine::reflect<LevelHeader>("LevelHeader")
        .field("panels", &LevelHeader::panels)
        .field("marks", &LevelHeader::marks)
        .method("open1", &LevelHeader::open1)
        .method("open2", &LevelHeader::open2)
        .method("openescape", &LevelHeader::openescape)
        .method("openfreemode", &LevelHeader::openfreemode)
        .method("openleaderboard", &LevelHeader::openleaderboard);
    engine::Statics::add("LevelHeader", [] { LevelHeader::instance = nullptr; });
}
