/*
 * Turns a frame's input into lane changes, jumps and motion. Keys, stick, touch and mouse all end
 * in ChangeLane() or Jump(), which set targetX and verticalVelocity for Move() to act on. step()
 * takes its input and frame time as arguments, so RunGhost can drive a second runner through the
 * same code.
 */
#include "escape/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/data/KeyBindings.h"
#include "engine/physics/Collider.h"
#include "escape/GameDifficultyAndScore.h"
#include "player/HP.h"

#include <algorithm>
#include <cmath>

using namespace engine;

void PlayerController::awake() {
    // The runner's death (its HP ends the game) stops it and the run's bookkeeping.
    Ref<PlayerController> self = this;
    diedListener_ = HP::died.add([self](HP& hp) {
        PlayerController* me = self.get();
        // HP::died is shared by the class, so the listener must pick out the HP on this runner's
        // own object.
        if (!me || hp.gameObject() != me->gameObject()) return;
        me->setEnabled(false);
        if (GameDifficultyAndScore* run = GameDifficultyAndScore::instace.get()) run->runEnded();
    });
}

void PlayerController::onDestroy() { HP::died.remove(diedListener_); }

void PlayerController::start() {
    // The starting x is the first target; otherwise Move() would slide the runner sideways before
    // a lane was chosen.
    targetX = transform()->position().x;
    if (anim) anim->setFloat("forward", 5);
}

void PlayerController::update() { step(input(), float(time().deltaTime)); }

void PlayerController::step(const Input& in, float dt) {
    // Input comes before motion, so a jump or lane change takes effect in the same frame.
    HandleInput(in);
    Move(dt);
    if (hitCooldownTimer > 0) hitCooldownTimer -= dt;
}

// Leaves forwardSpeed alone; RunGhost::restart() sets it separately.
void PlayerController::restartAt(vec3 position, int lane) {
    transform()->setPosition(position);
    currentLane = lane;
    targetX = position.x;
    verticalVelocity = 0;
    hitCooldownTimer = 0;
    touchStart = vec2(0);
    stickBefore_ = vec2(0);
    touchId_ = -1;
    mouseSwipe_ = false;
}

bool PlayerController::grounded() const {
    if (controller) return controller->isGrounded();
    return ground_ && transform()->position().y <= *ground_;
}

void PlayerController::HandleInput(const Input& in) {
    const KeyBindings& keys = KeyBindings::of(engine());
    if (keys.pressed(in, Action::WalkLeft)) ChangeLane(-1);
    if (keys.pressed(in, Action::WalkRight)) ChangeLane(1);
    // Space jumps whatever the bindings, as it always has on the keyboard.
    if ((keys.pressed(in, Action::WalkUp) || in.getKeyDown(Key::Space)) && grounded()) Jump();

    // The stick or d-pad: a press is the stick passing kStickPress.
    const vec2 stick = in.gamepadStick();
    // Going from 0.3 to 0.7 is a press, from 0.7 to 0.9 is not: the stick must first return to 0.5
    // or less.
    if (stick.x > kStickPress && stickBefore_.x <= kStickPress) ChangeLane(1);
    if (stick.x < -kStickPress && stickBefore_.x >= -kStickPress) ChangeLane(-1);
    if (stick.y > kStickPress && stickBefore_.y <= kStickPress && grounded()) Jump();
    stickBefore_ = stick;

    // Only the first touch counts.
    if (in.touchCount() > 0) {
        const Touch& t = in.touches().front();
        if (t.phase == TouchPhase::Began) {
            touchId_ = t.id;
            touchStart = t.position;
        } else if (t.phase == TouchPhase::Ended && t.id == touchId_) {
            touchId_ = -1;
            swipe(t.position - touchStart);
        }
        // Touches keep the mouse branch from running in the same frame, so one gesture cannot
        // swipe twice.
        return;
    }
    if (in.getMouseButtonDown(MouseButton::Left)) {
        mouseSwipe_ = true;
        touchStart = in.mousePosition();
    } else if (in.getMouseButtonUp(MouseButton::Left) && mouseSwipe_) {
        mouseSwipe_ = false;
        swipe(in.mousePosition() - touchStart);
    }
}

void PlayerController::swipe(vec2 d) {
    // (150, 120) changes lane, (120, 150) jumps from the ground, and (120, -150) does nothing.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        if (d.x > kSwipeThreshold) ChangeLane(1);
        else if (d.x < -kSwipeThreshold) ChangeLane(-1);
    } else if (d.y > kSwipeThreshold && grounded()) {
        Jump();
    }
}

void PlayerController::Move(float dt) {
    // Jump() has already set a positive velocity while the runner is still grounded, so only a
    // negative one is reset here.
    if (!grounded()) verticalVelocity += gravity * dt;
    else if (verticalVelocity < 0) verticalVelocity = -2;
    const float x = transform()->position().x;
    const float newX = moveTowards(x, targetX, laneSwitchSpeed * dt);
    const vec3 offset(newX - x, verticalVelocity * dt, forwardSpeed * dt);
    if (controller) controller->move(offset);
    else {
        vec3 p = transform()->position() + offset;
        // Landing exactly on *ground_ makes grounded() true in the next frame.
        if (ground_) p.y = std::max(p.y, *ground_);
        transform()->setPosition(p);
    }
    // Falling for ever would score for ever: a runner out of the street is dead.
    if (transform()->position().y < kFallLimit)
        if (auto* hp = getComponent<HP>(); hp && !hp->ended) hp->end();
}

void PlayerController::ChangeLane(int direction) {
    currentLane = std::clamp(currentLane + direction, 0, 2);
    // With laneDistance 3.5, lanes 0, 1 and 2 lie at x -3.5, 0 and 3.5.
    targetX = laneDistance * float(currentLane - 1);
}

void PlayerController::Jump() {
    if (anim) anim->setTrigger("Jump");
    // Replaces the velocity instead of adding to it, so the -2 held on the ground does not weaken
    // the jump. The input paths check grounded() first; Jump() itself does not.
    verticalVelocity = jumpForce;
}

void PlayerController::onTriggerEnter(Collider& other) {
    GameObject* hit = other.gameObject();
    if (!hit || !hit->compareTag("Obstacle") || hitCooldownTimer > 0) return;
    hitCooldownTimer = hitCooldown;
    if (auto* hp = getComponent<HP>()) hp->carDamage(1);
}
