/*
 * Registers the reflected types of engine/anim in one call.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/Motion.h"

namespace engine {

// A new reflected type in engine/anim needs its own line here and its header included above.
void registerAnimTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Set before the calls, so a repeated call returns at once and registers nothing twice.
    registered = true;
    registerType<Animator>();
    registerType<AnimatorConditionMode>();
    registerType<AnimatorCondition>();
    registerType<AnimatorParameterType>();
    registerType<AnimatorParameter>();
    registerType<AnimatorState>();
    registerType<AnimatorTransition>();
    registerType<MotionKind>();
    registerType<Motion>();
}

}  // namespace engine
