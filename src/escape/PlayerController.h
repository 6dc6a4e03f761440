#pragma once
// PlayerController: the escape run's runner. It runs along +z by itself
// through the engine's character controller; the player switches between
// three lanes and jumps with the walking keys and pad buttons the player
// chose (KeyBindings: the arrows and A/D/W, the pad's A to jump, unless
// changed) or Space, a swipe (more than 100 pixels; a vertical swipe wins a
// tie) or a gamepad's stick or d-pad.
// Running into an object tagged "Obstacle" costs one health point through
// the runner's HP, at most once per hitCooldown seconds. When the runner
// dies, HP disables this component: it stops moving and reading input.

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "engine/physics/CharacterController.h"

#include <optional>

class PlayerController : public engine::Component {
public:
    engine::Ref<engine::CharacterController> controller;
    float laneDistance = 3.5f;     // metres between lane centres
    float forwardSpeed = 10;       // metres per second along +z; raised during the run
    float jumpForce = 7;           // upward speed of a jump, m/s
    float gravity = -20;           // m/s^2 while airborne
    int lives = 3;                 // scoring runs while above 0; nothing changes it
    float laneSwitchSpeed = 10;    // sideways, m/s
    float hitCooldown = 1;         // seconds in which a further obstacle does no harm
    engine::Ref<engine::Animator> anim;  // the runner model's; "forward" and "Jump"
    int currentLane = 1;           // 0 left, 1 middle, 2 right
    float verticalVelocity = 0;    // m/s
    float targetX = 0;             // x of the target lane
    float hitCooldownTimer = 0;    // seconds left
    engine::vec2 touchStart{0};    // screen pixels where the current touch began

    // The swipe length, in pixels, a swipe must pass to count.
    static constexpr float kSwipeThreshold = 100;
    // A runner this far below the street has fallen out of it: the run ends.
    static constexpr float kFallLimit = -10;
    // How far the gamepad's stick must go to count as a press.
    static constexpr float kStickPress = 0.5f;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;

    // One frame of the runner on the given input and frame time: update()
    // passes the engine's; a ghost replays a recorded run through it.
    void step(const engine::Input& in, float dt);
    void HandleInput(const engine::Input& in);
    void Move(float dt);
    void ChangeLane(int direction);
    void Jump();

    // Runs with no character controller on flat ground at height y: the
    // ghost of a recorded run, which meets nothing.
    void runOnGround(float y) { ground_ = y; }
    // Puts the runner back at position in lane, standing, with no swipe,
    // press or hit under way (a ghost's replay starts over).
    void restartAt(engine::vec3 position, int lane);

private:
    bool grounded() const;
    void swipe(engine::vec2 d);

    engine::vec2 stickBefore_{0};  // last frame's stick, for presses
    int touchId_ = -1;             // the touch being followed
    bool mouseSwipe_ = false;      // a mouse drag stands in for a touch on desktops
    uint32_t diedListener_ = 0;    // place in HP::died
    std::optional<float> ground_;  // the flat ground of a runner without a controller
};

template <>
inline void engine::registerType<PlayerController>() {
    engine::reflect<PlayerController>("PlayerController")
        .field("controller", &PlayerController::controller)
        .field("laneDistance", &PlayerController::laneDistance)
        .field("forwardSpeed", &PlayerController::forwardSpeed)
        .field("jumpForce", &PlayerController::jumpForce)
        .field("gravity", &PlayerController::gravity)
        .field("lives", &PlayerController::lives)
        .field("laneSwitchSpeed", &PlayerController::laneSwitchSpeed)
        .field("hitCooldown", &PlayerController::hitCooldown)
        .field("anim", &PlayerController::anim)
        .field("currentLane", &PlayerController::currentLane)
        .field("verticalVelocity", &PlayerController::verticalVelocity)
        .field("targetX", &PlayerController::targetX)
        .field("hitCooldownTimer", &PlayerController::hitCooldownTimer)
        .field("touchStart", &PlayerController::touchStart)
        .method("ChangeLane", &PlayerController::ChangeLane)
        .method("Jump", &PlayerController::Jump);
}
