#pragma once
// Chapter2Loader: a Chapter 2 (city) level button of the menu. Its level
// numbers continue after the home levels, since both chapters compare with
// the one progress counter StaticValues.level.

#include "engine/core/Reflect.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

class Chapter2Loader : public engine::Component {
public:
    int level = 0;                                 // level number from 1; counted from 0 after start
    int key = 0;                                   // index into InitMenu._outScene
    engine::Ref<engine::GameObject> locked;        // the lock overlay
    engine::Ref<engine::UiImage> status;           // the status image
    std::shared_ptr<const engine::Sprite> accept;  // the done mark put into status
    engine::Ref<engine::Button> play_btn;          // starts the level
    bool showad = true;                            // starting the level asks for an interstitial

    void start() override;
    // The banner, an interstitial when showad, then the level.
    void play();
};

template <>
inline void engine::registerType<Chapter2Loader>() {
    engine::reflect<Chapter2Loader>("Chapter2Loader")
        .field("level", &Chapter2Loader::level)
        .field("key", &Chapter2Loader::key)
        .field("locked", &Chapter2Loader::locked)
        .field("status", &Chapter2Loader::status)
        .field("accept", &Chapter2Loader::accept)
        .field("play_btn", &Chapter2Loader::play_btn)
        .field("showad", &Chapter2Loader::showad);
}
