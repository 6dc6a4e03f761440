#pragma once
// Animator: the animation controller of a model. Game code sets its named
// parameters (float, int, bool, trigger) and its playback speed; its state
// description, plain data in the scene file, turns them into procedural
// motions of the model's child transforms.
//
// How it runs, once a frame after every update() (the AnimationSystem):
//   1. The first transition that holds is taken: any-state transitions first,
//      then the current state's, each list in order. A transition holds when
//      every condition does and its state has run for exitTime. Taking it
//      consumes the triggers its conditions test; a trigger no transition
//      tests stays set. At most one transition a frame.
//   2. State time runs on scaled game time times speed (speed 0 freezes the
//      pose; time scale 0 stops it too).
//   3. Each target transform is set to its rest pose plus the offsets of the
//      current state's motions on it. After a transition the pose
//      cross-fades from what was shown to the new state over the
//      transition's duration; targets the new state leaves alone ease back
//      to rest.
// The first state of the list is where the animator begins. Rest poses are
// the targets' local poses when the animator binds (its first frame after
// being enabled); a disabled animator puts its targets back at rest.
//
// Parameter names are looked up as written. A name the controller lacks, or
// a parameter of another kind, is a warning once per name and controller;
// the call then does nothing (getters answer 0 / false).

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/PoseOffset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;

class Animator : public Component {
public:
    float speed = 1;                                      // playback speed; 0 (or less) freezes the pose
    std::vector<AnimatorParameter> parameters;            // names, kinds and current values
    std::vector<AnimatorState> states;                    // the first is where it begins
    std::vector<AnimatorTransition> anyStateTransitions;  // tried from every state, before the state's own

    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    // Sets a trigger; it stays set until a transition consumes it.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool getBool(std::string_view name) const;
    // True while the trigger is set and not yet consumed.
    bool getTrigger(std::string_view name) const;
    bool hasParameter(std::string_view name) const { return find(name) != nullptr; }

    // Name of the current state; empty while there are no states.
    std::string_view stateName() const;
    // Seconds the current state has run, at its playback speed.
    double stateTime() const { return stateTime_; }
    bool inTransition() const { return fadeDuration_ > 0 && fadeTime_ < fadeDuration_; }
    // Goes to a state now, cross-fading over fade seconds.
    void play(std::string_view state, float fade = 0);
    // Finds the targets again and takes their current poses as rest poses;
    // for code that edits the state list's targets while the animator runs.
    void rebind();

    // One frame of dt seconds of scaled game time (the AnimationSystem calls it).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    // A transform some motion moves, with its rest pose and cross-fade start.
    struct Target {
        std::string path;
        Ref<Transform> transform;
        vec3 restPosition{0};
        quat restRotation{1, 0, 0, 0};
        vec3 restScale{1};
        PoseOffset from;   // pose shown when the last transition began
        PoseOffset live;   // the current state's offset this frame
        PoseOffset shown;  // what was applied this frame
    };

    const AnimatorParameter* find(std::string_view name) const;
    // The parameter if it exists with that kind; otherwise warns once and answers null.
    AnimatorParameter* parameter(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* parameter(std::string_view name, AnimatorParameterType type) const;
    // True the first time a key is seen: warnings about one name or fault come once.
    bool shouldWarn(std::string_view key) const;
    bool bindingStale() const;
    void bind();
    int stateIndex(std::string_view name) const;
    bool holds(const AnimatorTransition& t) const;
    bool tryTransitions(const std::vector<AnimatorTransition>& list, bool anyState);
    void enter(int state, float fade);
    void applyPose();
    void restore();

    AnimationSystem* system_ = nullptr;       // where it is registered, while enabled
    bool bound_ = false;                      // targets found, rest poses taken
    int state_ = -1;                          // index into states
    double stateTime_ = 0;                    // seconds, at playback speed
    float fadeTime_ = 0;                      // seconds into the cross-fade
    float fadeDuration_ = 0;                  // seconds; 0: no cross-fade
    std::vector<Target> targets_;             // one per distinct target path
    std::vector<int> motionTargets_;          // target index of every motion, states in order; -1: missing
    std::vector<size_t> firstMotion_;         // where each state's motions start in motionTargets_
    mutable std::set<std::string, std::less<>> warned_;  // keys already warned about
};

template <>
inline void registerType<Animator>() {
    reflect<Animator>("Animator")
        .field("speed", &Animator::speed)
        .field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("anyStateTransitions", &Animator::anyStateTransitions);
}

}  // namespace engine
