#pragma once
// chapter1Loader: a Chapter 1 (home) level button of the menu. Before its
// first frame it shows itself done, open or locked from the saved progress;
// a done or open button starts its level through the router.

#include "engine/core/Reflect.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

class chapter1Loader : public engine::Component {
public:
    int level = 0;                                 // level number from 1; counted from 0 after start
    int key = 0;                                   // index into InitMenu._homeScenes
    engine::Ref<engine::GameObject> locked;        // the lock overlay
    engine::Ref<engine::UiImage> status;           // the status image
    std::shared_ptr<const engine::Sprite> accept;  // the done mark put into status
    engine::Ref<engine::Button> play_btn;          // starts the level

    void start() override;
    // Banner and interstitial when an ads manager exists, then the level.
    void play();
};

template <>
inline void engine::registerType<chapter1Loader>() {
    engine::reflect<chapter1Loader>("chapter1Loader")
        .field("level", &chapter1Loader::level)
        .field("key", &chapter1Loader::key)
        .field("locked", &chapter1Loader::locked)
        .field("status", &chapter1Loader::status)
        .field("accept", &chapter1Loader::accept)
        .field("play_btn", &chapter1Loader::play_btn);
}
