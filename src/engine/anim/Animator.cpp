/*
 * Plays a state machine whose states move child transforms by offsets from a rest pose. Callers
 * set parameters or call play; once a frame advance moves the clocks, takes at most one transition
 * and lets applyPose write the transforms. bind resolves motion paths to entries of targets_ and
 * records the rest pose, and must have run before states are posed, so advance and play call it
 * when bindingStale says so. Names that cannot be found are logged once and otherwise passed over.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::string_view kindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Parameters of each type keep their value as a float: bools and triggers as 0 or 1, ints
// converted. Equals and NotEqual compare exactly, which suits whole numbers up to 2^24 but rarely
// a computed fraction.
bool conditionHolds(AnimatorConditionMode mode, float value, float threshold) {
    switch (mode) {
        case AnimatorConditionMode::If: return value != 0;
        case AnimatorConditionMode::IfNot: return value == 0;
        case AnimatorConditionMode::Greater: return value > threshold;
        case AnimatorConditionMode::Less: return value < threshold;
        case AnimatorConditionMode::Equals: return value == threshold;
        case AnimatorConditionMode::NotEqual: return value != threshold;
    }
    return false;
}

}  // namespace

// ---- Parameters -----------------------------------------------------------------

const AnimatorParameter* Animator::find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// True the first time a key is seen, so a bad name used every frame logs one line. Parameters use
// their bare name as key; the prefixes \"state:\", \"target:\" and \"service:\" keep other kinds
// apart from them.
bool Animator::shouldWarn(std::string_view key) const {
    if (warned_.find(key) != warned_.end()) return false;
    warned_.emplace(key);
    return true;
}

// Null for an unknown name and for a wrong type alike; setters then change nothing and getters
// give 0 or false. Both cases share one key, so a name is reported once.
const AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = find(name);
    if (p && p->type == type) return p;
    if (!shouldWarn(name)) return nullptr;
    if (!p) {
        std::string known;
        for (const AnimatorParameter& q : parameters) known += (known.empty() ? "" : ", ") + q.name;
        log().warning("Animator on {}: no parameter \"{}\" (it has: {})", gameObject()->path(), name,
                      known.empty() ? "none" : known);
    } else {
        log().warning("Animator on {}: parameter \"{}\" is a {}, not a {}", gameObject()->path(), name,
                      kindName(p->type), kindName(type));
    }
    return nullptr;
}

AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameterType type) {
    // The cast only removes the const that as_const added; the parameter belongs to this object,
    // which is not const here.
    return const_cast<AnimatorParameter*>(std::as_const(*this).parameter(name, type));
}

void Animator::setFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Float)) p->value = value;
}

void Animator::setInt(std::string_view name, int value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Int)) p->value = float(value);
}

void Animator::setBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

// The trigger stays set until a transition that tests it is taken or resetTrigger clears it, so it
// can wait over many frames.
void Animator::setTrigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger)) p->value = 1;
}

void Animator::resetTrigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger)) p->value = 0;
}

float Animator::getFloat(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Float);
    return p ? p->value : 0.0f;
}

int Animator::getInt(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Int);
    // Rounds to the nearest whole number instead of cutting off: 2.6 reads as 3.
    return p ? int(std::lround(p->value)) : 0;
}

bool Animator::getBool(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool);
    return p && p->value != 0;
}

bool Animator::getTrigger(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger);
    return p && p->value != 0;
}

// ---- States ---------------------------------------------------------------------

std::string_view Animator::stateName() const {
    // While no state is entered, as after onDisable, the first state is named, since bind will
    // enter that one.
    if (state_ >= 0 && size_t(state_) < states.size()) return states[size_t(state_)].name;
    return states.empty() ? std::string_view() : std::string_view(states.front().name);
}

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void Animator::play(std::string_view state, float fade) {
    const int index = stateIndex(state);
    if (index < 0) {
        std::string key = "state:" + std::string(state);
        if (shouldWarn(key)) log().warning("Animator on {}: no state \"{}\"", gameObject()->path(), state);
        return;
    }
    // Must come before enter, which copies the shown poses out of targets_; bind rebuilds that
    // list.
    if (bindingStale()) bind();
    enter(index, fade);
}

bool Animator::holds(const AnimatorTransition& t) const {
    // exitTime counts seconds since the state was entered. The small tolerance lets a sum of float
    // steps that ends just short of it still pass. A transition without conditions holds as soon
    // as this time is reached.
    if (stateTime_ + 1e-6f < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = find(c.parameter);
        // A condition on an unknown parameter keeps the transition from ever holding; bind has
        // logged the name.
        if (!p || !conditionHolds(c.mode, p->value, c.threshold)) return false;
    }
    return true;
}

// Takes the first transition in list order that holds, so earlier entries have priority.
bool Animator::tryTransitions(const std::vector<AnimatorTransition>& list, bool anyState) {
    for (const AnimatorTransition& t : list) {
        const int to = stateIndex(t.to);
        if (to < 0) continue;
        // Without this a condition that stays true would enter the current state again each frame
        // and hold it at time 0.
        if (anyState && to == state_ && !t.canTransitionToSelf) continue;
        if (!holds(t)) continue;
        // Clears only the triggers this transition tests, and only now that it is taken. Triggers
        // tested by a failed transition stay set for later frames.
        for (const AnimatorCondition& c : t.conditions)
            for (AnimatorParameter& p : parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
        enter(to, t.duration);
        return true;
    }
    return false;
}

void Animator::enter(int state, float fade) {
    // Fades start from the pose on screen, not from the old state's own pose, so a fade
    // interrupted halfway goes on without a jump.
    for (Target& t : targets_) t.from = t.shown;
    state_ = state;
    stateTime_ = 0;
    fadeTime_ = 0;
    fadeDuration_ = std::max(0.0f, fade);
}

// ---- Binding --------------------------------------------------------------------

bool Animator::bindingStale() const {
    // Compares only counts: firstMotion_ holds where each state's motions begin in motionTargets_.
    // States with 2, 0 and 3 motions give 0, 2, 2 and a total of 5, and the differences 2, 0, 3
    // must match. A motion whose target path changes while the counts stay equal goes unnoticed
    // and needs rebind.
    if (!bound_ || firstMotion_.size() != states.size()) return true;
    for (size_t s = 0; s < states.size(); ++s) {
        const size_t end = s + 1 < states.size() ? firstMotion_[s + 1] : motionTargets_.size();
        if (end - firstMotion_[s] != states[s].motions.size()) return true;
    }
    return false;
}

void Animator::rebind() {
    // Comes first because bind records the current local values as the rest pose; otherwise the
    // offset now shown would become part of it.
    restore();
    bound_ = false;
    bind();
}

void Animator::bind() {
    const std::string path = gameObject()->path();
    targets_.clear();
    motionTargets_.clear();
    firstMotion_.clear();
    for (const AnimatorState& state : states) {
        firstMotion_.push_back(motionTargets_.size());
        for (const Motion& m : state.motions) {
            auto found = std::find_if(targets_.begin(), targets_.end(),
                                      [&](const Target& t) { return t.path == m.target; });
            // Motions with the same path share one target, so their offsets can be combined in
            // applyPose: paths A, B, A give indices 0, 1, 0.
            if (found != targets_.end()) {
                motionTargets_.push_back(int(found - targets_.begin()));
                continue;
            }
            Transform* t = m.target.empty() ? transform() : transform()->find(m.target);
            if (!t) {
                if (shouldWarn("target:" + m.target))
                    log().warning("Animator on {}: state \"{}\" moves \"{}\", which is not a child of {}",
                                  path, state.name, m.target, path);
                // The -1 keeps motionTargets_ in line with the state's motions; applyPose skips
                // it.
                motionTargets_.push_back(-1);
                continue;
            }
            Target target;
            target.path = m.target;
            target.transform = t;
            target.restPosition = t->localPosition();
            target.restRotation = t->localRotation();
            target.restScale = t->localScale();
            targets_.push_back(std::move(target));
            motionTargets_.push_back(int(targets_.size()) - 1);
        }
    }

    // Reports broken names and changes nothing: at run time tryTransitions passes over unknown
    // states, and holds fails on unknown parameters.
    auto check = [&](const std::vector<AnimatorTransition>& list, std::string_view from) {
        for (const AnimatorTransition& t : list) {
            if (stateIndex(t.to) < 0 && shouldWarn("state:" + t.to))
                log().warning("Animator on {}: a transition from {} leads to \"{}\", which is not a state", path,
                              from, t.to);
            for (const AnimatorCondition& c : t.conditions)
                if (!find(c.parameter) && shouldWarn(c.parameter))
                    log().warning("Animator on {}: a transition from {} tests \"{}\", which is not a parameter",
                                  path, from, c.parameter);
        }
    };
    check(anyStateTransitions, "any state");
    for (const AnimatorState& state : states) check(state.transitions, "state \"" + state.name + "\"");

    // A state index still in range is kept along with its clocks, so binding again does not
    // restart the state.
    if (state_ < 0 || size_t(state_) >= states.size()) {
        state_ = states.empty() ? -1 : 0;
        stateTime_ = 0;
        fadeTime_ = 0;
        fadeDuration_ = 0;
    }
    bound_ = true;
}

// ---- Frame ----------------------------------------------------------------------

void Animator::advance(float dt) {
    if (bindingStale()) bind();
    // A negative speed counts as 0. At speed 0 the clocks stand still, but transitions are still
    // tested and the pose is still written.
    const float step = dt * std::max(0.0f, speed);
    stateTime_ += step;
    fadeTime_ = std::min(fadeTime_ + step, fadeDuration_);
    // Transitions from any state go first; if one is taken, the state's own are not tried, so a
    // frame makes one change at most.
    if (state_ >= 0 && !tryTransitions(anyStateTransitions, true))
        tryTransitions(states[size_t(state_)].transitions, false);
    // Comes last, so a state entered in this frame is posed now at time 0; with a fade, its first
    // frame still shows the pose it fades from.
    applyPose();
}

void Animator::applyPose() {
    // Targets the current state does not move start and stay at the default offset, so what an
    // earlier state did to them fades away.
    for (Target& t : targets_) t.live = PoseOffset();
    if (state_ >= 0) {
        const AnimatorState& state = states[size_t(state_)];
        const size_t base = firstMotion_[size_t(state_)];
        for (size_t m = 0; m < state.motions.size(); ++m) {
            const int index = motionTargets_[base + m];
            if (index < 0) continue;
            Target& t = targets_[size_t(index)];
            // Several motions on one target build on each other in list order.
            t.live = t.live.then(state.motions[m].at(stateTime_));
        }
    }
    // The new pose's share: 0.1 s into a fade of 0.4 s gives 0.25. No fade duration means the full
    // new pose at once, with no division by zero.
    const float w = fadeDuration_ > 0 ? clamp01(fadeTime_ / fadeDuration_) : 1.0f;
    for (Target& t : targets_) {
        t.shown = w >= 1 ? t.live : blend(t.from, t.live, w);
        Transform* tr = t.transform.get();
        // The transform may have been destroyed since bind.
        if (!tr) continue;
        // Written from the rest pose each frame and not from the current values, so offsets do not
        // pile up. Anything else that sets these local values is overwritten.
        tr->setLocalPosition(t.restPosition + t.shown.position);
        tr->setLocalRotation(t.restRotation * t.shown.rotation);
        tr->setLocalScale(t.restScale * t.shown.scale);
    }
}

void Animator::restore() {
    for (Target& t : targets_) {
        if (Transform* tr = t.transform.get()) {
            tr->setLocalPosition(t.restPosition);
            tr->setLocalRotation(t.restRotation);
            tr->setLocalScale(t.restScale);
        }
        // Clearing the offsets as well keeps a later fade from starting at a pose no longer shown.
        t.from = t.live = t.shown = PoseOffset();
    }
}

// ---- Lifecycle ------------------------------------------------------------------

void Animator::onEnable() {
    system_ = engine().service<AnimationSystem>();
    if (system_) system_->add(*this);
    else if (shouldWarn("service:AnimationSystem"))
        log().warning("Animator on {}: the engine has no AnimationSystem, so the model will not move",
                      gameObject()->path());
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
    // Puts the transforms back before the binding is dropped, since the next bind reads them as
    // the rest pose. With state_ at -1, enabling again begins at the first state without a fade;
    // parameters keep their values, set triggers included.
    restore();
    bound_ = false;
    state_ = -1;
    stateTime_ = fadeTime_ = fadeDuration_ = 0;
}

}  // namespace engine
