#pragma once
// exit: keeps the text label on its own object at the older table's exit
// text, every physics step, so it follows a language button at once.
//
// The C library's exit() shares the name, which hides the class in plain
// lookups; code names it as `class exit`.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class exit : public engine::Component {
public:
    void fixedUpdate() override;
};

template <>
inline void engine::registerType<class exit>() {
    engine::reflect<class exit>("exit");
}
