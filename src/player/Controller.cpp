/*
 * Drives the character from player input. Each physics step reads a direction, feeds the animator,
 * sets the body's velocity and turns it; on the keyboard path, reading the input also fires paw
 * swipes, which cast rays and strike what they meet. update() runs per frame and only keeps mouse
 * and key releases for the next step. moveStan stops both walking and swiping; a car hit sets it
 * for a time, and reaching the level's finish sets it too.
 */
#include "player/Controller.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/data/KeyBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "levels/level_finish.h"
#include "player/Damage.h"
#include "player/HP.h"
#include "state/StaticValues.h"

#include <cmath>

using namespace engine;

namespace {

// Turns from towards to by at most maxDegrees, along the shorter way.
quat turnTowards(quat from, quat to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. A dot of 0.7071 gives acos 45 degrees, doubled to a 90 degree turn.
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
    if (angle == 0) return to;
    // The share of the turn allowed now: 90 degrees apart with maxDegrees 9 gives 0.1.
    const float t = std::min(1.0f, maxDegrees / angle);
    // Unclamped spherical interpolation on the shorter arc.
    quat target = glm::dot(from, to) < 0 ? -to : to;
    const float cosTheta = glm::dot(from, target);
    // For nearly equal rotations the sine below comes close to zero, so a normalised straight
    // blend avoids dividing by it.
    if (cosTheta > 0.9999f) return glm::normalize(from + (target - from) * t);
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    return glm::normalize(from * (std::sin((1 - t) * theta) / s) + target * (std::sin(t * theta) / s));
}

}  // namespace

void Controller::awake() {
    instance = this;
    rb = getComponent<Rigidbody>();
    animator = gameObject()->getComponentInChildren<Animator>(true);
    // -257 has every bit set except bit 8, so tol()'s rays pass over layer 8.
    hitMask = -257;
    // The directions are worked out once; a later change of tolRayCount needs another call.
    PrecomputeTolDirections();
    Ref<Controller> self = this;
    finishListener_ = level_finish::arrived.add([self](GameObject& entrant) {
        Controller* me = self.get();
        if (!me) return;
        Controller* character = entrant.getComponentInParent<Controller>();
        // An entrant without a Controller above it counts as the current instance, and only the
        // matching character is stopped.
        if (!character) character = instance.get();
        if (character == me) me->moveStan = true;
    });
}

void Controller::onDestroy() { level_finish::arrived.remove(finishListener_); }

void Controller::start() {
    // Replaces whatever moveSpeed held: a Speed of 3 walks at 8.
    moveSpeed = float(StaticValues::Speed + 5);
    for (auto& control : mobilecontrollers)
        if (control) control->setActive(StaticValues::mobile);
}

void Controller::update() {
    // Where a mouse press starts decides whose click it is; by its release
    // the button it pressed may have closed its panel.
    for (MouseButton button : {MouseButton::Left, MouseButton::Right})
        if (input().getMouseButtonDown(button)) pressOnUi_[size_t(button)] = overUi();
    // While the game is paused no step runs, so a release then would fire
    // once play goes on: a key pressed under the pause panel.
    if (time().timeScale <= 0) {
        leftReleased_ = rightReleased_ = false;
        return;
    }
    // A physics step of this frame has seen its releases already.
    if (stepFrame_ == time().frameCount) return;
    // Keeps a release from a frame without a physics step. If frame 10 has no step, the release
    // waits here and the step in frame 11 uses it; the "or" stops a later frame from wiping it.
    leftReleased_ = leftReleased_ || pawReleased(MouseButton::Left, Action::PawLeft);
    rightReleased_ = rightReleased_ || pawReleased(MouseButton::Right, Action::PawRight);
}

bool Controller::overUi() {
    const UiSystem* ui = engine().service<UiSystem>();
    // With no UI system, no click counts as being on a button.
    return ui && ui->hitObject(input().mousePosition());
}

bool Controller::pawReleased(MouseButton button, Action action) {
    const Input& in = input();
    // Bound keys skip the pointer test, which concerns mouse clicks alone.
    if (KeyBindings::of(engine()).pressed(in, action)) return true;
    if (!in.getMouseButtonUp(button)) return false;
    // A click on the screen's buttons (pause, resume) is theirs, not a swipe.
    const bool onUi = in.getMouseButtonDown(button) ? overUi() : pressOnUi_[size_t(button)];
    // When press and release share a frame, the pointer is tested afresh, since a step may run
    // before update() has stored where the press began.
    return !onUi;
}

void Controller::fixedUpdate() {
    if (dead) return;
    const vec3 d = GetInputDirection();
    AnimateMovement(d);
    // Must come before RotateCharacter(), which turns towards the currentFace set here.
    MoveCharacter(d);
    RotateCharacter();
    UpdateAnimatorStates(d);
}

vec3 Controller::GetInputDirection() {
    vec3 dir(0);
    if (StaticValues::mobile) {
        if (joystick) dir = vec3(joystick->horizontal, 0, joystick->vertical);
        if (moveStan) dir = vec3(0);
    } else {
        const Input& in = input();
        const KeyBindings& keys = KeyBindings::of(engine());
        // Held keys add up, so opposite ones cancel out.
        if (keys.held(in, Action::WalkUp)) dir += vec3(0, 0, 1);
        if (keys.held(in, Action::WalkDown)) dir += vec3(0, 0, -1);
        if (keys.held(in, Action::WalkLeft)) dir += vec3(-1, 0, 0);
        if (keys.held(in, Action::WalkRight)) dir += vec3(1, 0, 0);
        // A release counts once: in the first step of its frame, or in the
        // next step when its frame had none. It is used up during a stun too,
        // so a click while stunned does not fire afterwards.
        const bool firstStep = stepFrame_ != time().frameCount;
        // Stored after firstStep is taken, so a second step in the same frame does not read the
        // same release again.
        stepFrame_ = time().frameCount;
        const bool left = leftReleased_ || (firstStep && pawReleased(MouseButton::Left, Action::PawLeft));
        const bool right = rightReleased_ || (firstStep && pawReleased(MouseButton::Right, Action::PawRight));
        leftReleased_ = rightReleased_ = false;
        if (moveStan) {
            dir = vec3(0);
        } else {
            if (left) pawl();
            if (right) pawr();
        }
    }
    const float len2 = glm::dot(dir, dir);
    // Up and right together give (1, 0, 1), cut to about 0.707 on each axis so diagonals are no
    // faster. Shorter joystick tilts keep their length and walk slower.
    if (len2 > 1) dir /= std::sqrt(len2);
    return dir;
}

void Controller::AnimateMovement(vec3 dir) {
    if (!animator) return;
    animator->setFloat("forward", dir.z);
    animator->setFloat("right", dir.x);
}

void Controller::MoveCharacter(vec3 dir) {
    const float step = float(time().fixedDeltaTime);
    // Eases towards the wanted direction by a limited amount per step, so starts and stops are
    // gradual.
    currentMove = moveTowards(currentMove, dir, moveAccel * step);
    const vec3 g = IsGrounded() ? vec3(0) : vec3(0, -gravity * step, 0);
    // The whole velocity is replaced every step, so speed the body gained from collisions does not
    // build up.
    if (rb) rb->setVelocity(currentMove * moveSpeed + g);
    // Below a length of 0.1 the facing is left alone, so a character that stops keeps looking the
    // way it went.
    if (glm::dot(currentMove, currentMove) > 0.01f) {
        const vec3 flat(currentMove.x, 0, currentMove.z);
        const float len = glm::length(flat);
        currentFace = len > 0.00001f ? flat / len : vec3(0);
    }
}

void Controller::RotateCharacter() {
    if (glm::dot(currentFace, currentFace) < 0.01f) return;
    const quat target = lookRotation(currentFace, kUp);
    const float maxStep = rotateSpeed * float(time().deltaTime);
    transform()->setRotation(turnTowards(transform()->rotation(), target, maxStep));
}

void Controller::UpdateAnimatorStates(vec3 dir) {
    if (!animator) return;
    // Uses the wanted direction, not currentMove, so the walk animation ends on release while the
    // body still slows down.
    const bool moving = glm::dot(dir, dir) > 0.01f;
    animator->setBool("Move", moving);
    animator->setBool("Run", moving);
}

bool Controller::IsGrounded() {
    // The rays start half of groundDist above the position and reach half below it: 0.2 covers
    // from 0.1 above to 0.1 below. A single hit is enough to count as grounded.
    const vec3 base = transform()->position() + vec3(0, groundDist * 0.5f, 0);
    for (const vec3& offset : groundOffsets)
        if (RaycastObstacle(base + offset, vec3(0, -groundDist, 0))) return true;
    return false;
}

bool Controller::RaycastObstacle(vec3 origin, vec3 dir) {
    PhysicsWorld* world = physics();
    if (!world) return false;
    const float length = glm::length(dir);
    if (length <= 0) return false;
    return world->raycast(origin, dir, length, groundMask).has_value();
}

void Controller::pawl() { paw("PawL"); }
void Controller::pawr() { paw("PawR"); }

void Controller::paw(const char* trigger) {
    if (moveStan) return;
    // The strike is tested at once, not at some moment of the animation.
    tol();
    if (animator) animator->setTrigger(trigger);
}

void Controller::PrecomputeTolDirections() {
    tolDirections.clear();
    if (tolRayCount <= 0) return;
    tolDirections.reserve(size_t(tolRayCount));
    // One ray would divide by zero; it points straight behind like the first of many.
    const float stepDegrees = tolRayCount > 1 ? 360.0f / float(tolRayCount - 1) : 0.0f;
    // Angles run from -90 degrees through a full turn. Five rays step by 90 and point behind,
    // right, ahead, left and behind again, since the last repeats the first.
    for (int i = 0; i < tolRayCount; ++i) {
        const float a = glm::radians(float(i) * stepDegrees - 90.0f);
        tolDirections.emplace_back(std::cos(a), 0.0f, std::sin(a));
    }
}

void Controller::tol() {
    PhysicsWorld* world = physics();
    if (!world) return;
    const vec3 origin = transform()->position() + vec3(0, 0.3f, 0);
    const quat rotation = transform()->rotation();
    const LayerMask mask{uint32_t(hitMask)};
    for (const vec3& local : tolDirections) {
        // The local directions turn with the body. The first ray in list order that hits ends the
        // search, so a swipe strikes one object at most, not necessarily the nearest.
        if (auto hit = world->raycast(origin, rotation * local, tolRadius, mask)) {
            hitted(*hit);
            return;
        }
    }
}

void Controller::hitted(const RaycastHit& hit) {
    // The hit collider may sit on a child, so the object carrying the body is preferred for its
    // tag and components.
    GameObject* target = hit.bodyObject ? hit.bodyObject.get() : hit.gameObject.get();
    if (!target) return;
    vec3 d = target->transform().position() - transform()->position();
    const float len = glm::length(d);
    // Two objects at the same spot have no direction between them; zero avoids a division by zero
    // and leaves just the upward push.
    d = len < 0.00001f ? vec3(0) : d / len;
    if (target->compareTag("hit") || target->compareTag("hitLvl4")) {
        // A target straight ahead along z receives the impulse (0, 12, 24).
        if (auto* body = target->getComponent<Rigidbody>()) body->addForce(d * 24.0f + vec3(0, 12, 0), ForceMode::Impulse);
        if (target->compareTag("hitLvl4"))
            if (auto* damage = target->getComponent<Damage>()) damage->des();
    } else if (target->compareTag("Rat")) {
        if (Transform* parent = target->transform().parent()) ratHit(*parent->gameObject());
    }
}

void Controller::carDamage() {
    // A character already stopped takes no damage, so a second car hit during the 2 s stun costs
    // nothing.
    if (moveStan) return;
    startRoutine(stan(2));
    if (auto* health = getComponent<HP>()) health->carDamage(1);
}

Routine Controller::stan(float t) {
    moveStan = true;
    co_await waitSeconds(t);
    moveStan = false;
}

void Controller::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Rat")) return;
    // The tag sits on a child of the rat, so ratHit() gets the parent; a tagged object without one
    // is ignored.
    if (Transform* parent = other.transform()->parent()) ratHit(*parent->gameObject());
}

// Null when the engine has no physics world; callers test for it and then report no hit.
PhysicsWorld* Controller::physics() const { return engine().service<PhysicsWorld>(); }
