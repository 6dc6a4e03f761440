#pragma once
// rewbtn: the result panel's advert button; a click asks for the rewarded
// advert that pays the level's coins three times ("x3").

#include "engine/core/Reflect.h"

class rewbtn : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<rewbtn>() {
    engine::reflect<rewbtn>("rewbtn");
}
