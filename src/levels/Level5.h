#pragma once
// Level5: the script of home level 5. The owners have set traps: the warning as the level begins.

#include "engine/core/Reflect.h"

class Level5 : public engine::Component {
public:
    void start() override;
};

template <>
inline void engine::registerType<Level5>() {
    engine::reflect<Level5>("Level5");
}
