/*
 * Keeps the list of enabled animators and advances each by the frame's delta time.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void AnimationSystem::add(Animator& animator) {
    // A repeated add is ignored, so no animator advances twice in a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it != animators_.end()) animators_.erase(it);
}

void AnimationSystem::afterUpdate() {
    const float dt = float(engine_.time().deltaTime);
    // Nothing may join or leave animators_ during this loop, as that would invalidate its
    // iterator.
    for (Animator* a : animators_) a->advance(dt);
}

}  // namespace engine
