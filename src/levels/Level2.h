#pragma once
// Level2: the script of home level 2. Find the sausage and escape: the goal's hint as the level begins.

#include "engine/core/Reflect.h"

class Level2 : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<Level2>() {
    engine::reflect<Level2>("Level2");
}
