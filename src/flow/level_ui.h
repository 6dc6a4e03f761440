#pragma once
// level_ui: the menu's play panel — the play button (the story from its
// first home level, or over again once it is through), the free-mode button
// and the coin counter.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"

class level_ui : public engine::Component {
public:
    int max_lvl = 5;                             // story levels after which play restarts the story
    engine::Ref<engine::Text> level_text;        // caption of the play button
    engine::Ref<engine::Text> freemode_text;     // caption of the free-mode button
    engine::Ref<engine::Text> coins;             // coin counter
    engine::Ref<engine::GameObject> window_lock; // notice shown while free mode is locked

    static inline engine::Ref<level_ui> instance;  // the newest play panel

    void start() override;
    void update() override;
    // The play button: the first home level (the counter back to 0 when the story is through).
    void load();
    // The free-mode button: free mode from progress 10 on, else the lock notice.
    void load_inf();
};

template <>
inline void engine::registerType<level_ui>() {
    engine::reflect<level_ui>("level_ui")
        .field("max_lvl", &level_ui::max_lvl)
        .field("level_text", &level_ui::level_text)
        .field("freemode_text", &level_ui::freemode_text)
        .field("coins", &level_ui::coins)
        .field("window_lock", &level_ui::window_lock)
        .method("load", &level_ui::load)
        .method("load_inf", &level_ui::load_inf);
    engine::Statics::add("level_ui", [] { level_ui::instance = nullptr; });
}
