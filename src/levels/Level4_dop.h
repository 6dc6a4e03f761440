#pragma once
// Level4_dop: the second phase of home level 4. Its object starts inactive
// and is switched on when the boy turns angry; its first frame then tells
// the player that the way to the food is open.

#include "engine/core/Reflect.h"

class Level4_dop : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<Level4_dop>() {
    engine::reflect<Level4_dop>("Level4_dop");
}
