#include "enemies/VisionTarget.h"

#include "player/GameHooks.h"

#include <algorithm>

using namespace engine;

namespace {

// The kitten's Controller asks for its VisionTarget through this hook.
const bool hookInstalled = [] {
    GameHooks::visionTargetOf = [](GameObject& object) -> Component* { return VisionTarget::Of(object); };
    return true;
}();

}  // namespace

VisionTarget* VisionTarget::Of(GameObject& object) {
    if (auto* own = object.getComponentInParent<VisionTarget>()) return own;
    return object.getComponentInChildren<VisionTarget>();
}

void VisionTarget::awake() { target_list.emplace_back(this); }

void VisionTarget::onDestroy() {
    std::erase_if(target_list, [this](const Ref<VisionTarget>& t) { return !t || t.get() == this; });
}
