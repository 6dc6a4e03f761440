#pragma once
// Controller: walks the kitten. Player input (the on-screen joystick in
// touch mode, W/A/S/D and the arrow keys otherwise) becomes a smoothed move
// vector that sets the rigid body's velocity every physics step; the kitten
// turns towards its facing at a fixed angular speed, probes the ground with
// four short rays and feeds its animation controller. The paw attack (a
// sweep of rays around the kitten) and the stun after a car hit live here
// too.

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/KeyBindings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"

#include <array>
#include <vector>

class Controller : public engine::Component {
public:
    float moveSpeed = 7;                    // units per second at full input; set from StaticValues.Speed
    float moveAccel = 40;                   // largest change of currentMove per second
    float rotateSpeed = 150;                // turning speed, degrees per second
    engine::Ref<engine::Joystick> joystick; // read while StaticValues.mobile is true
    float gravity = 2;                      // airborne vertical speed is -gravity x step
    float groundDist = 0.2f;                // length of each ground probe, units
    engine::LayerMask groundMask;           // layers that count as ground
    // Horizontal offsets of the four ground probes, in world axes (not turned with the kitten).
    static inline const std::array<engine::vec3, 4> groundOffsets = {
        engine::vec3(0, 0, 0.5f), engine::vec3(0, 0, -0.5f), engine::vec3(-0.5f, 0, 0), engine::vec3(0.5f, 0, 0)};
    int tolRayCount = 15;                   // rays in the paw sweep
    float tolRadius = 5;                    // reach of the paw rays, units
    engine::vec3 currentMove{0};            // smoothed move, length at most 1
    engine::vec3 currentFace{0, 0, 1};      // unit horizontal direction the kitten turns to
    engine::Ref<engine::Rigidbody> rb;      // the kitten's body, same object
    engine::Ref<engine::Animator> animator; // first animation controller on the object or below
    // What watchers see of the kitten (on its Body child); the VisionTarget sets it at its creation.
    engine::Ref<engine::Component> visionTarget;
    bool dead = false;                      // set by HP when the kitten dies; stops everything
    bool moveStan = false;                  // stunned or frozen: input reads as zero, paws do nothing
    static inline engine::Ref<Controller> instance;  // the controller of the current scene
    int hitMask = 0;                        // layer bits of the paw rays: all but layer 8
    std::vector<engine::vec3> tolDirections;  // paw ray directions in the kitten's local frame
    std::vector<engine::Ref<engine::GameObject>> mobilecontrollers;  // on-screen controls of touch mode
    // A paw ray or a touch reached a "Rat" collider; the argument is the
    // collider's parent, whose rat is caught (Rat listens).
    static inline engine::Event<engine::GameObject&> ratHit;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    engine::vec3 GetInputDirection();
    void AnimateMovement(engine::vec3 dir);
    void MoveCharacter(engine::vec3 dir);
    void RotateCharacter();
    void UpdateAnimatorStates(engine::vec3 dir);
    bool IsGrounded();
    bool CheckIfGrounded() { return IsGrounded(); }
    bool RaycastObstacle(engine::vec3 origin, engine::vec3 dir);
    engine::vec3 GetMove() const { return currentMove; }
    engine::vec3 GetFace() const { return currentFace; }

    // The paws: a sweep, then the side's animation trigger.
    void pawl();
    void pawr();
    void PrecomputeTolDirections();
    void tol();
    void hitted(const engine::RaycastHit& hit);
    // A car hit: stunned for 2 s and one health point less, unless already stunned.
    void carDamage();
    engine::Routine stan(float t);

private:
    void paw(const char* trigger);
    // The paw's key was pressed, or its mouse button let go off the screen's buttons.
    bool pawReleased(engine::MouseButton button, engine::Action action);
    bool overUi();  // the pointer is over a UI element that takes clicks
    engine::PhysicsWorld* physics() const;

    // Mouse releases seen by update(), fired by the next physics step, so a
    // click is neither lost in a frame without a step nor fired twice in a
    // frame with two.
    bool leftReleased_ = false;
    bool rightReleased_ = false;
    uint64_t stepFrame_ = 0;  // frame of the last step that read the mouse
    std::array<bool, 2> pressOnUi_{};  // by mouse button: its press began over the UI
    uint32_t finishListener_ = 0;  // place in level_finish::arrived
};

template <>
inline void engine::registerType<Controller>() {
    engine::reflect<Controller>("Controller")
        .field("moveSpeed", &Controller::moveSpeed)
        .field("moveAccel", &Controller::moveAccel)
        .field("rotateSpeed", &Controller::rotateSpeed)
        .field("joystick", &Controller::joystick)
        .field("gravity", &Controller::gravity)
        .field("groundDist", &Controller::groundDist)
        .field("groundMask", &Controller::groundMask)
        .field("tolRayCount", &Controller::tolRayCount)
        .field("tolRadius", &Controller::tolRadius)
        .field("currentMove", &Controller::currentMove)
        .field("currentFace", &Controller::currentFace)
        .field("rb", &Controller::rb)
        .field("animator", &Controller::animator)
        .field("visionTarget", &Controller::visionTarget)
        .field("dead", &Controller::dead)
        .field("moveStan", &Controller::moveStan)
        .field("hitMask", &Controller::hitMask)
        .field("tolDirections", &Controller::tolDirections)
        .field("mobilecontrollers", &Controller::mobilecontrollers)
        .method("pawl", &Controller::pawl)
        .method("pawr", &Controller::pawr)
        .method("carDamage", &Controller::carDamage);
    engine::Statics::add("Controller", [] {
        Controller::instance = nullptr;
        Controller::ratHit.clear();
    });
}
