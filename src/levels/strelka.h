#pragma once
// strelka: the guiding arrow, on the first child of the arrow object. Every
// physics step it turns to look at the sausage it is aimed at (a quarter
// metre to the west of it); a sausage already taken leaves it as it was.

#include "engine/core/Reflect.h"

class strelka : public engine::Component {
public:
    engine::Ref<engine::Transform> target_sausage;  // what the arrow points at

    void fixedUpdate() override;
};

template <>
inline void engine::registerType<strelka>() {
    engine::reflect<strelka>("strelka")
        .field("target_sausage", &strelka::target_sausage);
}
