#pragma once
// Component: the base of every behaviour on a game object.
//
// Lifecycle, every hook optional:
//   awake()        once, the first time the object is active in the
//                  hierarchy; other components of a scene being loaded may
//                  not have woken yet, but all their fields are set.
//   onEnable()     each time the component becomes enabled and active.
//   start()        once, at the start of the first frame the component is
//                  enabled and active in; all other components of the
//                  object exist and are awake.
//   fixedUpdate()  every physics step (deltaTime reads as the fixed step).
//   update()       every frame.
//   onTriggerEnter/Exit, onCollisionEnter: physics events of this object or
//                  of a child collider of its rigid body.
//   onTap()        a tap or click on this object's 2D or UI collider.
//   onGui()        immediate-mode drawing, after the scene and the UI.
//   onApplicationPause(paused): the window lost (true) or regained focus.
//   onDisable()    each time the component stops being enabled and active.
//   onDestroy()    once, when it is destroyed, if it ever woke.
// Components of inactive objects get no hooks. fixedUpdate and update run
// only after start.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {

class Collider;
class Engine;
class GameObject;
class Gui;
class Input;
class Log;
class Random;
class Scene;
class Transform;
struct Collision;
struct Time;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onTap() {}
    virtual void onGui(Gui& gui) {}
    virtual void onApplicationPause(bool paused) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    Log& log() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    template <class T>
    T* getComponent() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Destroys at the end of this frame, or after delay seconds of scaled time.
    void destroy(GameObject* object, double delay = 0) const;
    void destroy(Component* component, double delay = 0) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool started_ = false;
    bool destroying_ = false;
    bool listed_ = false;   // in its scene's list of active components
    bool inFrame_ = false;  // in the engine's list of the frame being run
    // Place in call order as of the last time its scene was ordered;
    // kUnordered for a component added since.
    static constexpr uint64_t kUnordered = UINT64_MAX;
    uint64_t order_ = kUnordered;
};

}  // namespace engine
