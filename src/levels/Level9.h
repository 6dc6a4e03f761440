#pragma once
// Level9: the script of home level 9. The house is on fire: the hint to run as the level begins.

#include "engine/core/Reflect.h"

class Level9 : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<Level9>() {
    engine::reflect<Level9>("Level9");
}
