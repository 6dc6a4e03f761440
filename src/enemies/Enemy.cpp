/*
 * Runs a watcher in two halves. Each frame, update advances the timers and lets the current state
 * choose a goal, a speed and a point to face, then turns the body. Each physics step, fixedUpdate
 * passes that goal to the navigation agent or works out a smoothed movement itself. Commands such
 * as Alert and Follow switch the state from outside and reset the timers that the state methods
 * read. Living watchers share the static enemy_list, which awake fills, onDestroy prunes and the
 * range queries search.
 */
#include "enemies/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/HP.h"
#include "state/StaticValues.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

vec3 flat(vec3 v) { return vec3(v.x, 0, v.z); }

float flatDistance(vec3 a, vec3 b) { return glm::length(flat(b - a)); }

// Very short vectors give zero instead of a division by almost nothing, which would yield huge or
// NaN components.
vec3 unitOrZero(vec3 v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : vec3(0);
}

}  // namespace

// ---- Creation and contact ---------------------------------------------------

void Enemy::awake() {
    enemy_list.emplace_back(this);
    nav_agent = getComponent<NavMeshAgent>();
    move_vect = vec3(0);
    const vec3 pos = transform()->position();
    start_pos = move_target = last_seen_pos = pos;
    current_rot_target = pos + transform()->forward();
    alert_target = follow_target ? follow_target->transform().position() : pos;
    current_speed = move_speed;
    rotate_val = 0;
    path_list.clear();
    // Walking types get their own starting position as index 0, so with two patrol points the list
    // holds three and the first goal is index 1. FacingOnly lists just the points to face.
    if (type != EnemyPatrolType::FacingOnly) path_list.push_back(pos);
    for (const Ref<GameObject>& point : patrol_path)
        if (point) path_list.push_back(point->transform().position());
    current_path = path_list.size() >= 2 ? 1 : 0;
}

void Enemy::start() {
    auo = getComponent<AudioSource>();
    if (auo) auo->mute = !StaticValues::sound;
}

void Enemy::onDestroy() {
    // Empty references are dropped along with this watcher.
    std::erase_if(enemy_list, [this](const Ref<Enemy>& e) { return !e || e.get() == this; });
}

void Enemy::onTriggerEnter(Collider& other) {
    GameObject* kitten = other.gameObject();
    if (!kitten->compareTag("Player")) return;
    if (HP* hp = kitten->getComponentInParent<HP>()) hp->dead(1);
    if (Transform* body = transform()->child(1))
        if (auto* animator = body->gameObject()->getComponent<Animator>()) animator->setTrigger("attack");
    Pause();
}

void Enemy::onTriggerExit(Collider& other) {
    if (other.gameObject()->compareTag("Player")) UnPause();
}

void Enemy::Pause() {
    paused = true;
    if (nav_agent) nav_agent->isStopped = true;
}

void Enemy::UnPause() {
    paused = false;
    if (nav_agent) nav_agent->isStopped = false;
}

// ---- Commands ---------------------------------------------------------------

void Enemy::ChangeState(EnemyState s) {
    // Stopping first makes the sound begin again from its start, even when the watcher was already
    // alert.
    if (s == EnemyState::Alert && auo && auo->clip && auo->isActiveAndEnabled()) {
        auo->stop();
        auo->play();
    }
    state = s;
    // The timers restart even if the state is unchanged, so a repeated alert begins its turning
    // phase anew.
    state_timer = 0;
    wait_timer = 0;
    waiting = false;
}

// A chase outranks an alert. StopMove drops the agent's path, which would otherwise keep
// UpdateRotation from turning the watcher towards the point.
void Enemy::Alert(vec3 pos) {
    if (state == EnemyState::Chase) return;
    ChangeState(EnemyState::Alert);
    alert_target = pos;
    StopMove();
}

// Sets the state directly instead of through ChangeState, with the same timer resets. A null
// target is allowed: UpdateFollow then works from memory.
void Enemy::Follow(GameObject* target) {
    state = EnemyState::Chase;
    state_timer = 0;
    wait_timer = 0;
    waiting = false;
    SetFollowTarget(target);
    using_navagent = true;
}

void Enemy::SetFollowTarget(GameObject* target) {
    follow_target = target;
    // Clearing the target leaves last_seen_pos and memory_timer alone, because UpdateFollow needs
    // them to go on after the loss.
    if (target) {
        last_seen_pos = target->transform().position();
        memory_timer = 0;
    }
}

void Enemy::StopMove() {
    using_navagent = false;
    move_target = transform()->position();
    current_move = vec3(0);
    if (nav_agent && nav_agent->enabled()) nav_agent->resetPath();
    // Makes the next agent movement send its destination even if the goal equals the last one
    // sent.
    destinationSent_ = false;
}

void Enemy::Kill() {
    // Listeners run before the object is handed over for destruction.
    onDeath.invoke();
    destroy(gameObject());
}

// Measures to the alert point when alert, otherwise to the target, or to its last known position
// if there is none. Height counts towards the half unit.
bool Enemy::HasReachedTarget() const {
    vec3 goal = last_seen_pos;
    if (state == EnemyState::Alert) goal = alert_target;
    else if (follow_target) goal = follow_target->transform().position();
    return glm::distance(transform()->position(), goal) < 0.5f;
}

// ---- Every frame ------------------------------------------------------------

void Enemy::update() {
    // A pause also freezes the timers, so an interrupted wait resumes where it stopped.
    if (paused) return;
    const float dt = float(time().deltaTime);
    state_timer += dt;
    wait_timer += dt;
    switch (state) {
    case EnemyState::Alert: UpdateAlert(); break;
    case EnemyState::Patrol: UpdatePatrol(); break;
    case EnemyState::Chase: UpdateFollow(); break;
    case EnemyState::Confused: UpdateConfused(); break;
    default: break;
    }
    SetLoudness();
    UpdateRotation();
}

// In None, in Wait, or in a chase with sound off, the volume keeps its previous value.
void Enemy::SetLoudness() {
    if (!auo) return;
    if (state == EnemyState::Patrol || state == EnemyState::Alert || state == EnemyState::Confused)
        auo->volume = 0.5f;
    else if (state == EnemyState::Chase && StaticValues::sound)
        auo->volume = 0.5f;
}

// With the defaults the watcher turns for 3 seconds and then walks until second 13. After that
// nothing here changes the goal or leaves the state; that takes a call from outside.
void Enemy::UpdateAlert() {
    if (state_timer < alert_wait_time) {
        current_rot_target = alert_target;
        current_rot_mult = 1;
    } else if (state_timer < alert_wait_time + alert_walk_time) {
        move_target = alert_target;
        using_navagent = true;
        current_speed = move_speed;
    }
}

void Enemy::UpdatePatrol() {
    const vec3 pos = transform()->position();
    if (path_list.empty()) return;
    // Keeps the index valid even if it or the list was changed from outside.
    current_path = std::clamp(current_path, 0, int(path_list.size()) - 1);
    const vec3 point = path_list[size_t(current_path)];
    if (!waiting) {
        if (type == EnemyPatrolType::FacingOnly) {
            if (glm::distance(pos, start_pos) > 0.5f) {
                move_target = current_rot_target = start_pos;
                current_speed = move_speed;
                current_rot_mult = 1;
            } else {
                current_rot_target = point;
                current_rot_mult = 1;
                // A dot product above 0.99 means facing within about 8 degrees of the point.
                if (glm::dot(transform()->forward(), unitOrZero(point - pos)) > 0.99f) {
                    waiting = true;
                    wait_timer = 0;
                }
            }
        } else {
            move_target = point;
            current_speed = move_speed;
            using_navagent = true;
            current_rot_target = GetNextTarget();
            current_rot_mult = 1;
            if (flatDistance(pos, point) < 0.1f) {
                waiting = true;
                wait_timer = 0;
            }
            // Something blocks the way to the point: turn back, but at most once every 2 seconds,
            // or the watcher would flip direction each frame while the obstacle stays in range.
            if (CheckFronted(point - pos) && wait_timer > 2) {
                RewindPath();
                wait_timer = 0;
            }
        }
    }
    if (waiting && wait_timer > wait_time) {
        GoToNextPath();
        waiting = false;
        wait_timer = 0;
    }
}

void Enemy::UpdateFollow() {
    vec3 goal;
    if (follow_target) {
        goal = follow_target->transform().position();
    } else {
        // For memory_duration seconds after the loss the target's real position is still read;
        // then last_seen_pos stays fixed and becomes the goal. A duration of 0.1 or less switches
        // this memory off.
        if (memory_duration > 0.1f && last_target) {
            memory_timer += float(time().deltaTime);
            if (memory_timer < memory_duration) last_seen_pos = last_target->transform().position();
        }
        goal = last_seen_pos;
    }
    move_target = goal;
    current_speed = run_speed;
    using_navagent = true;
    current_rot_target = GetNextTarget();
    current_rot_mult = 2;
    if (follow_target) {
        // Refreshed while there is a target, so the memory above starts from zero with the right
        // object.
        last_target = follow_target;
        last_seen_pos = goal;
        memory_timer = 0;
    }
}

// Every alert_wait_time seconds, picks a point one unit away in a random horizontal direction and
// heads there at speed 1.
void Enemy::UpdateConfused() {
    if (wait_timer <= alert_wait_time) return;
    wait_timer = 0;
    waiting = false;
    const float angle = glm::radians(random().range(0.0f, 360.0f));
    const vec3 look = transform()->position() + vec3(std::sin(angle), 0, std::cos(angle));
    move_target = alert_target = look;
    current_speed = 1;
    using_navagent = true;
}

void Enemy::UpdateRotation() {
    rotate_val = 0;
    // While the agent follows a path, this method leaves the rotation alone and rotate_val stays
    // 0.
    if (MovesThroughAgent() && nav_agent->hasPath()) return;
    if (state == EnemyState::None || state == EnemyState::Wait) return;
    const vec3 d = flat(current_rot_target - transform()->position());
    // A point almost at the watcher's own position gives no usable direction.
    if (glm::length(d) <= 0.1f) return;
    const quat from = transform()->rotation();
    const quat to = lookRotation(d);
    // At 120 degrees per second and 60 frames per second this is 2 degrees a frame, or 4 in a
    // chase, where the factor is 2.
    const float step = rotate_speed * current_rot_mult * float(time().deltaTime);
    const quat turned = rotateTowards(from, to, step);
    rotate_val = angleBetween(from, turned);
    transform()->setRotation(turned);
    face_vect = glm::normalize(d);
}

// ---- Paths ------------------------------------------------------------------

void Enemy::GoToNextPath() {
    const int count = int(path_list.size());
    if (count == 0) return;
    if (type == EnemyPatrolType::Loop) {
        current_path = (current_path + 1) % count;
    } else {
        // At either end the direction flips before the step. With three points, starting at 1 and
        // walking forwards, the order is 2, 1, 0, 1. FacingOnly goes back and forth in the same
        // way.
        if (current_path <= 0 || current_path >= count - 1) path_rewind = !path_rewind;
        current_path += path_rewind ? -1 : 1;
    }
    // With a single point the step leaves the list, and the clamp brings it back to 0.
    current_path = std::clamp(current_path, 0, count - 1);
}

void Enemy::RewindPath() {
    if (type == EnemyPatrolType::FacingOnly) return;
    const int count = int(path_list.size());
    if (count == 0) return;
    // Steps against the current direction, to the point before. Heading forwards to 2, the watcher
    // now aims at 1 and carries on backwards.
    current_path += path_rewind ? 1 : -1;
    path_rewind = !path_rewind;
    current_path = std::clamp(current_path, 0, count - 1);
}

vec3 Enemy::GetNextTarget() const {
    if (MovesThroughAgent() && nav_agent->hasPath()) return nav_agent->steeringTarget();
    return move_target;
}

// A true result implies that nav_agent is set, so callers use it without a check of their own.
bool Enemy::MovesThroughAgent() const {
    return use_pathfind && using_navagent && nav_agent && nav_agent->enabled();
}

// ---- Physics steps ----------------------------------------------------------

void Enemy::fixedUpdate() {
    if (paused) return;
    const vec3 pos = transform()->position();
    const vec3 d = move_target - pos;
    // Full speed beyond one unit from the goal, then proportional to the distance: at speed 2 and
    // half a unit away it is 1 unit per second.
    move_vect = unitOrZero(d) * current_speed * std::min(glm::length(d), 1.0f);
    if (use_pathfind && nav_agent && using_navagent) {
        // Re-planning every step for an unchanged goal would be wasted work.
        if (!nav_agent->enabled()) {
            nav_agent->setEnabled(true);
            destinationSent_ = false;
        }
        nav_agent->speed = current_speed;
        // Sends the goal again only when it is new, has moved more than a hundredth of a unit, or
        // the agent has no path.
        if (!destinationSent_ || glm::distance(sentDestination_, move_target) > 0.01f || !nav_agent->hasPath()) {
            nav_agent->setDestination(move_target);
            sentDestination_ = move_target;
            destinationSent_ = true;
        }
        return;
    }
    // Falling is added after the obstacle check, so a blocked watcher can still sink.
    if (CheckFronted(transform()->forward())) move_vect = vec3(0);
    if (!IsGrounded()) move_vect += vec3(0, -fall_speed, 0);
    if (nav_agent && nav_agent->enabled()) nav_agent->setEnabled(false);
    destinationSent_ = false;
    // Limits the change per step: with move_speed 2 and a delta of 0.02 seconds, by at most 0.4.
    current_move = moveTowards(current_move, move_vect, move_speed * 10 * float(time().deltaTime));
}

bool Enemy::CheckFronted(vec3 dir) const {
    PhysicsWorld* world = physics();
    const vec3 unit = unitOrZero(dir);
    if (!world || unit == vec3(0)) return false;
    auto hit = world->raycast(transform()->position() + vec3(0, 1, 0), unit, kObstacleRayLength, obstacle_mask,
                              QueryTriggers::Ignore);
    if (!hit || !hit->gameObject) return false;
    // The target must not count as an obstacle, or a chaser would stop in front of it.
    if (follow_target && hit->gameObject->transform().isChildOf(&follow_target->transform())) return false;
    return true;
}

bool Enemy::IsGrounded() const {
    PhysicsWorld* world = physics();
    // Without a physics world the watcher counts as grounded, so it does not sink.
    if (!world) return true;
    // Starting 0.5 above the feet, the ray of 1.5 reaches one unit below them.
    return bool(world->raycast(transform()->position() + vec3(0, 0.5f, 0), vec3(0, -1, 0), kGroundRayLength,
                               obstacle_mask, QueryTriggers::Ignore));
}

PhysicsWorld* Enemy::physics() const { return engine().service<PhysicsWorld>(); }

// ---- The list of watchers -----------------------------------------------------

Enemy* Enemy::GetNearest(vec3 pos, float range) {
    Enemy* nearest = nullptr;
    // The best distance starts at range, so a watcher exactly at range is left out. On a tie the
    // earlier one in the list wins.
    float best = range;
    for (const Ref<Enemy>& e : enemy_list) {
        if (!e) continue;
        const float d = glm::distance(e->transform()->position(), pos);
        if (d < best) {
            best = d;
            nearest = e.get();
        }
    }
    return nearest;
}

// The pointers returned here and by GetAll do not own the watchers, so use them before any can be
// destroyed.
std::vector<Enemy*> Enemy::GetAllInRange(vec3 pos, float range) {
    std::vector<Enemy*> found;
    for (const Ref<Enemy>& e : enemy_list)
        if (e && glm::distance(e->transform()->position(), pos) < range) found.push_back(e.get());
    return found;
}

std::vector<Enemy*> Enemy::GetAll() {
    std::vector<Enemy*> all;
    for (const Ref<Enemy>& e : enemy_list)
        if (e) all.push_back(e.get());
    return all;
}
