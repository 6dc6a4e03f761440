#pragma once
// level_start: dresses the kitten of a play scene in the fur colour chosen
// in the menu: its body and every part that wore the same fur.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"

#include <memory>
#include <vector>

class level_start : public engine::Component {
public:
    engine::Ref<engine::GameObject> cat_skin;                   // carries the kitten's skinned mesh
    std::vector<std::shared_ptr<const engine::Material>> color; // one per fur colour, by StaticValues.Color

    void start() override;
};

template <>
inline void engine::registerType<level_start>() {
    engine::reflect<level_start>("level_start")
        .field("cat_skin", &level_start::cat_skin)
        .field("color", &level_start::color);
}
