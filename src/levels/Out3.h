#pragma once
// Out3: the script of city level 12, three sausages in turn (see
// SausageHunt).

#include "levels/SausageHunt.h"

class Out3 : public SausageHunt {
protected:
    Texts texts() const override;
};

template <>
inline void engine::registerType<Out3>() {
    engine::reflect<Out3>("Out3")
        .field("strelka", &Out3::strelka)
        .field("two", &Out3::two)
        .field("three", &Out3::three)
        .field("count", &Out3::count);
}
