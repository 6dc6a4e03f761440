#pragma once
// Out4: the script of city level 13, three sausages in turn, one of them
// guarded by a dog. Entering the dog's area (tagged "LevelControl") warns the
// player, every time.

#include "levels/SausageHunt.h"

class Out4 : public SausageHunt {
public:
    void onTriggerEnter(engine::Collider& other) override;

protected:
    Texts texts() const override;
};

template <>
inline void engine::registerType<Out4>() {
    engine::reflect<Out4>("Out4")
        .field("strelka", &Out4::strelka)
        .field("two", &Out4::two)
        .field("three", &Out4::three)
        .field("count", &Out4::count);
}
