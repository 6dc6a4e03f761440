#include "enemies/VisionTarget.h"

#include "player/Controller.h"

#include <algorithm>

using namespace engine;

void VisionTarget::awake() {
    target_list.emplace_back(this);
    // The kitten carries its target on its Body child, with its capsule.
    if (auto* controller = gameObject()->getComponentInParent<Controller>()) controller->visionTarget = this;
}

void VisionTarget::onDestroy() {
    std::erase_if(target_list, [this](const Ref<VisionTarget>& t) { return !t || t.get() == this; });
}
