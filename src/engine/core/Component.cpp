/*
 * Gives components short ways to reach their object, scene and engine, and passes requests for
 * routines and destruction on to the engine. Each call goes through gameObject_ unchecked, so none
 * works in a component's constructor; GameObject::addComponent sets the pointer.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Component::transform() const { return &gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
Log& Component::log() const { return engine().log(); }

void Component::setEnabled(bool enabled) {
    // Setting the current value again returns early, so the scene is told of real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
    // Checks the object and not enabled_, so a disabled component on an active object can still
    // start a routine.
    if (!gameObject_->activeInHierarchy()) {
        log().warning("Routine not started: {} is inactive", gameObject_->path());
        return {};
    }
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::destroy(GameObject* object, double delay) const { engine().destroy(object, delay); }
void Component::destroy(Component* component, double delay) const { engine().destroy(component, delay); }

}  // namespace engine
