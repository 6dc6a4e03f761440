#pragma once
// fire: a start-up stub that publishes itself; nothing calls it yet.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

class fire : public engine::Component {
public:
    static inline engine::Ref<fire> instance;

    void start() override { instance = this; }
    static bool IsFirstLaunch();
    static void Activate() {}
};

template <>
inline void engine::registerType<fire>() {
    engine::reflect<fire>("fire");
    engine::Statics::add("fire", [] { fire::instance = nullptr; });
}
