#pragma once
// AnimationSystem: runs every enabled Animator once a frame, after every
// update() (so parameters set in fixedUpdate, update and the previous
// frame's routines are seen), on scaled game time. Headless runs use it as
// the window does: the poses it sets are plain transform values.

#include "engine/core/Engine.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    // Animators join in onEnable and leave in onDisable.
    void add(Animator& animator);
    void remove(Animator& animator);
    const std::vector<Animator*>& animators() const { return animators_; }

    void afterUpdate() override;

private:
    Engine& engine_;
    std::vector<Animator*> animators_;  // enabled animators, in the order they were enabled
};

}  // namespace engine
