#pragma once
// Level7: the script of home level 7. A mouse is in the house: the hint to catch it as the level begins.

#include "engine/core/Reflect.h"

class Level7 : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<Level7>() {
    engine::reflect<Level7>("Level7");
}
