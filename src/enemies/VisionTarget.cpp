/*
 * Links a new target to target_list and to a Controller on its object.
 */
#include "enemies/VisionTarget.h"

#include "player/Controller.h"

#include <algorithm>

using namespace engine;

void VisionTarget::awake() {
    target_list.emplace_back(this);
    if (auto* controller = getComponent<Controller>()) controller->visionTarget = this;
}

void VisionTarget::onDestroy() {
    // Entries whose target is already gone are swept out too.
    std::erase_if(target_list, [this](const Ref<VisionTarget>& t) { return !t || t.get() == this; });
}
