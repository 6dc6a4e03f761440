#pragma once
// VisionTarget: marks what watchers can see (the kitten carries one). Every
// target alive is in target_list, joined at creation and left at
// destruction, so watchers look through the list instead of the scene.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <vector>

class VisionTarget : public engine::Component {
public:
    bool visible = true;  // can be seen at all
    static inline std::vector<engine::Ref<VisionTarget>> target_list;  // every target alive, in creation order

    void awake() override;
    void onDestroy() override;

    bool CanBeSeen() const { return visible; }
};

template <>
inline void engine::registerType<VisionTarget>() {
    engine::reflect<VisionTarget>("VisionTarget")
        .field("visible", &VisionTarget::visible);
    engine::Statics::add("VisionTarget", [] { VisionTarget::target_list.clear(); });
}
