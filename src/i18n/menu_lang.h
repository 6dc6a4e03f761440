#pragma once
// menu_lang: the menu's five fixed labels in the current language, and the
// menu's guarantee that time runs: it sets the time scale back to 1 every
// frame, whatever paused it.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class menu_lang : public engine::Component {
public:
    engine::Ref<engine::Text> speed;    // shows lang_static::speed
    engine::Ref<engine::Text> upgrade;  // shows lang_static::upgrade
    engine::Ref<engine::Text> skin;     // shows lang_static::skin
    engine::Ref<engine::Text> buy;      // shows lang_static::Buy
    engine::Ref<engine::Text> health;   // shows lang_static::health

    void start() override;
    void update() override;
};

template <>
inline void engine::registerType<menu_lang>() {
    engine::reflect<menu_lang>("menu_lang")
        .field("speed", &menu_lang::speed)
        .field("upgrade", &menu_lang::upgrade)
        .field("skin", &menu_lang::skin)
        .field("buy", &menu_lang::buy)
        .field("health", &menu_lang::health);
}
