#pragma once
// sdk_loader: stands in the boot scene and makes the ads manager from its
// template when there is none yet. When the boot scene is opened again
// during a run (the finish zone's way back), the manager already exists and
// starts nothing, so the loader itself goes on to the menu after the same
// 2 s, rather than leaving the player on the boot screen.

#include "engine/core/Reflect.h"
#include "engine/data/TemplateRef.h"

class sdk_loader : public engine::Component {
public:
    engine::TemplateRef sdk;  // object template holding the ads manager

    void start() override;

private:
    engine::Routine openMenuLater();
};

template <>
inline void engine::registerType<sdk_loader>() {
    engine::reflect<sdk_loader>("sdk_loader")
        .field("sdk", &sdk_loader::sdk);
}
