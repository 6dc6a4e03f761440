#pragma once
// Des_count: the parent of a group of breakable props. Every physics step it
// counts the props still under it and switches objects when few or none
// are left (a broken prop leaves its parent at once).

#include "engine/core/Reflect.h"

#include <vector>

class Des_count : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> active;         // shown when no prop is left
    std::vector<engine::Ref<engine::GameObject>> deactive;       // hidden when no prop is left
    int count_angry = 0;                                         // threshold of props left
    std::vector<engine::Ref<engine::GameObject>> angry;          // shown when at most count_angry are left
    std::vector<engine::Ref<engine::GameObject>> angrydeactive;  // hidden then

    void fixedUpdate() override;
};

template <>
inline void engine::registerType<Des_count>() {
    engine::reflect<Des_count>("Des_count")
        .field("active", &Des_count::active)
        .field("deactive", &Des_count::deactive)
        .field("count_angry", &Des_count::count_angry)
        .field("angry", &Des_count::angry)
        .field("angrydeactive", &Des_count::angrydeactive);
}
