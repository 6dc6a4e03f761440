#pragma once
// Enemy: a watcher's state machine and movement. It walks its patrol path
// (or turns on the spot to face each point), is alerted to a point and goes
// to look, chases a target with a short memory of where it went, searches
// around when it has lost it and waits when told to. EnemyVision on the same
// object decides what the watcher sees and drives the state changes.
//
// The watcher also bites: a kitten entering its trigger volume loses a
// health point and the watcher stands still until the kitten has left.
// Its sound is loud while it patrols, looks or searches, and in a chase
// only while sound effects are on.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/PersistentEvent.h"
#include "engine/nav/NavMeshAgent.h"

#include <vector>

namespace engine {
class PhysicsWorld;
}

enum class EnemyState : int { None = 0, Patrol = 2, Alert = 5, Chase = 10, Confused = 15, Wait = 20 };

enum class EnemyPatrolType : int {
    Rewind = 0,      // walk the path to its end and back
    Loop = 2,        // walk the path as a cycle
    FacingOnly = 5,  // stand at the start and turn to face each point in turn
};

template <>
inline void engine::registerType<EnemyState>() {
    engine::reflectEnum<EnemyState>(
        "EnemyState", {{"None", EnemyState::None}, {"Patrol", EnemyState::Patrol}, {"Alert", EnemyState::Alert},
                       {"Chase", EnemyState::Chase}, {"Confused", EnemyState::Confused}, {"Wait", EnemyState::Wait}});
}

template <>
inline void engine::registerType<EnemyPatrolType>() {
    engine::reflectEnum<EnemyPatrolType>(
        "EnemyPatrolType",
        {{"Rewind", EnemyPatrolType::Rewind}, {"Loop", EnemyPatrolType::Loop}, {"FacingOnly", EnemyPatrolType::FacingOnly}});
}

class Enemy : public engine::Component {
public:
    using vec3 = engine::vec3;

    float move_speed = 2;          // walking speed (patrol, alert), units per second
    float run_speed = 4;           // running speed (chase), units per second
    float rotate_speed = 120;      // degrees per second, times current_rot_mult
    float fall_speed = 5;          // sinking speed with no ground below (only without path-finding)
    engine::LayerMask obstacle_mask;  // layers of the obstacle-ahead and ground rays
    bool use_pathfind = false;     // move through the navigation agent
    EnemyState state = EnemyState::Patrol;
    EnemyPatrolType type = EnemyPatrolType::Rewind;
    float wait_time = 1;           // seconds of waiting at each patrol point
    std::vector<engine::Ref<engine::GameObject>> patrol_path;  // the patrol points
    float alert_wait_time = 3;     // seconds of turning towards an alert point; look-around interval when confused
    float alert_walk_time = 10;    // seconds, after alert_wait_time, of walking to the alert point
    engine::Ref<engine::GameObject> follow_target;  // what the watcher chases
    float memory_duration = 4;     // seconds a lost target's real position is still followed
    engine::PersistentEvent<> onDeath;  // raised by Kill
    engine::Ref<engine::NavMeshAgent> nav_agent;  // the agent on the same object, if any
    vec3 start_pos{0};             // position at creation
    vec3 move_vect{0};             // wanted velocity of this step
    vec3 face_vect{0, 0, 1};       // unit horizontal direction being faced towards
    float rotate_val = 0;          // degrees turned in the last frame
    float state_timer = 0;         // seconds in the current state
    bool paused = false;           // neither thinks nor moves (while touching the kitten)
    vec3 move_target{0};           // where the watcher goes
    vec3 alert_target{0};          // the point it was alerted to
    float current_speed = 1;       // speed of the current movement
    vec3 current_move{0};          // smoothed movement of the last physics step
    vec3 current_rot_target{0};    // point it turns to face
    float current_rot_mult = 1;    // turning speed factor
    bool waiting = false;          // standing at a patrol point
    float wait_timer = 0;          // seconds of waiting, and a general timer of the states
    int current_path = 0;          // index of the patrol point aimed at
    bool path_rewind = false;      // walking the path backwards
    bool using_navagent = false;   // the current movement goes through the agent
    vec3 last_seen_pos{0};         // where the target was last known to be
    engine::Ref<engine::GameObject> last_target;  // the target followed last
    float memory_timer = 0;        // seconds since the target was lost
    std::vector<vec3> path_list;   // the patrol points as positions, built at creation
    static inline std::vector<engine::Ref<Enemy>> enemy_list;  // every watcher alive, in creation order
    engine::Ref<engine::AudioSource> auo;  // the watcher's sound, taken before the first frame

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDestroy() override;

    void Alert(vec3 pos);
    void Follow(engine::GameObject* target);
    void SetAlertTarget(vec3 pos) { alert_target = pos; }
    void SetFollowTarget(engine::GameObject* target);
    void ChangeState(EnemyState s);
    void StopMove();
    void Kill();
    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    bool HasReachedTarget() const;
    EnemyState GetState() const { return state; }
    float GetStateTimer() const { return state_timer; }
    vec3 GetMove() const { return current_move; }
    vec3 GetFacing() const { return face_vect; }
    float GetRotationVelocity() const { return rotate_val; }
    bool IsRunning() const { return state == EnemyState::Chase; }
    bool IsPaused() const { return paused; }

    void GoToNextPath();
    void RewindPath();
    // The next steering point: the agent's next corner while it carries the
    // watcher, else move_target.
    vec3 GetNextTarget() const;
    // True when a ray from one unit above the feet along dir meets something
    // other than the follow target or its children.
    bool CheckFronted(vec3 dir) const;

    // The nearest watcher closer than range to pos, or null.
    static Enemy* GetNearest(vec3 pos, float range);
    // Every watcher closer than range to pos, in list order.
    static std::vector<Enemy*> GetAllInRange(vec3 pos, float range);
    static std::vector<Enemy*> GetAll();

    static constexpr float kObstacleRayLength = 1;  // units ahead that count as blocked
    static constexpr float kGroundRayLength = 1.5f; // from 0.5 above the feet

private:
    void UpdateAlert();
    void UpdatePatrol();
    void UpdateFollow();
    void UpdateConfused();
    void UpdateRotation();
    void SetLoudness();
    bool MovesThroughAgent() const;
    bool IsGrounded() const;
    engine::PhysicsWorld* physics() const;

    vec3 sentDestination_{0};  // last destination given to the agent
    bool destinationSent_ = false;
};

template <>
inline void engine::registerType<Enemy>() {
    engine::reflect<Enemy>("Enemy")
        .field("move_speed", &Enemy::move_speed)
        .field("run_speed", &Enemy::run_speed)
        .field("rotate_speed", &Enemy::rotate_speed)
        .field("fall_speed", &Enemy::fall_speed)
        .field("obstacle_mask", &Enemy::obstacle_mask)
        .field("use_pathfind", &Enemy::use_pathfind)
        .field("state", &Enemy::state)
        .field("type", &Enemy::type)
        .field("wait_time", &Enemy::wait_time)
        .field("patrol_path", &Enemy::patrol_path)
        .field("alert_wait_time", &Enemy::alert_wait_time)
        .field("alert_walk_time", &Enemy::alert_walk_time)
        .field("follow_target", &Enemy::follow_target)
        .field("memory_duration", &Enemy::memory_duration)
        .field("onDeath", &Enemy::onDeath)
        .field("nav_agent", &Enemy::nav_agent)
        .field("start_pos", &Enemy::start_pos)
        .field("move_vect", &Enemy::move_vect)
        .field("face_vect", &Enemy::face_vect)
        .field("rotate_val", &Enemy::rotate_val)
        .field("state_timer", &Enemy::state_timer)
        .field("paused", &Enemy::paused)
        .field("move_target", &Enemy::move_target)
        .field("alert_target", &Enemy::alert_target)
        .field("current_speed", &Enemy::current_speed)
        .field("current_move", &Enemy::current_move)
        .field("current_rot_target", &Enemy::current_rot_target)
        .field("current_rot_mult", &Enemy::current_rot_mult)
        .field("waiting", &Enemy::waiting)
        .field("wait_timer", &Enemy::wait_timer)
        .field("current_path", &Enemy::current_path)
        .field("path_rewind", &Enemy::path_rewind)
        .field("using_navagent", &Enemy::using_navagent)
        .field("last_seen_pos", &Enemy::last_seen_pos)
        .field("last_target", &Enemy::last_target)
        .field("memory_timer", &Enemy::memory_timer)
        .field("path_list", &Enemy::path_list)
        .field("auo", &Enemy::auo)
        .method("Kill", &Enemy::Kill)
        .method("Pause", &Enemy::Pause)
        .method("UnPause", &Enemy::UnPause)
        .method("StopMove", &Enemy::StopMove);
    engine::Statics::add("Enemy", [] { Enemy::enemy_list.clear(); });
}
