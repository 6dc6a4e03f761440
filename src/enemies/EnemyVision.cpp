/*
 * Turns sight tests into state changes of the Enemy on the same object. Each update picks a
 * handler by the Enemy's state; the handlers ask FirstSeen or CanSeeVisionTarget and answer
 * through Alert, Chase or ResumeDefault. The alert and chase handlers share vision_timer but count
 * it in opposite directions, so Alert and Chase both zero it. A watcher without an Enemy has no
 * states and only raises onSeeTarget from its update. awake enters each watcher in enemy_list,
 * through which code such as NoiseZone finds watchers by distance, and onDestroy takes it out.
 */
#include "enemies/EnemyVision.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

using namespace engine;

// ---- Creation -----------------------------------------------------------------

void EnemyVision::awake() {
    enemy_list.emplace_back(this);
    enemy = getComponent<Enemy>();
    if (enemy) {
        // The listener captures a Ref and tests it, so a death raised once this component is gone
        // calls nothing. The returned id is what onDestroy needs to remove it.
        Ref<EnemyVision> self(this);
        deathListener_ = enemy->onDeath.addListener([self] {
            if (self) self->OnDeath();
        });
    }
}

void EnemyVision::start() {
    if (vision_template) {
        GameObject* copy = vision_template->instantiate(scene(), GetEye(), quat(1, 0, 0, 0), transform());
        vision = copy ? copy->getComponentInChildren<VisionCone>(true) : nullptr;
        if (vision) {
            // The cone receives these figures once; changing the angle or ranges later is not
            // passed on from here.
            vision->target = this;
            vision->vision_angle = vision_angle;
            vision->vision_range = vision_range;
            vision->vision_near_range = vision_near_range;
        } else {
            log().warning("EnemyVision on {}: the vision template has no VisionCone", gameObject()->path());
        }
    }
    if (enemy) enemy->ChangeState(EnemyState::Patrol);
    seen_character = nullptr;
}

void EnemyVision::onDestroy() {
    if (enemy) enemy->onDeath.removeListener(deathListener_);
    // Expired entries are dropped along with this one.
    std::erase_if(enemy_list, [this](const Ref<EnemyVision>& v) { return !v || v.get() == this; });
}

void EnemyVision::OnDeath() {
    if (vision) vision->gameObject()->setActive(false);
    onDeath.invoke();
}

// ---- Every frame --------------------------------------------------------------

void EnemyVision::update() {
    const float dt = float(time().deltaTime);
    if (!enemy) {
        UpdateAlone(dt);
        return;
    }
    // A pause also freezes wait_timer and the sight timers, so a wait goes on afterwards with the
    // time it had left.
    if (enemy->paused) return;
    wait_timer -= dt;
    switch (enemy->GetState()) {
    case EnemyState::Patrol:
        DetectVisionTarget();
        if (group_detect) DetectOtherEnemies();
        break;
    case EnemyState::Alert: UpdateAlert(dt); break;
    case EnemyState::Chase: UpdateChase(dt); break;
    case EnemyState::Confused: UpdateConfused(); break;
    case EnemyState::Wait:
        // Both conditions must hold: WaitFor(2) ends once its 2 seconds have run out, while
        // WaitFor(0.1) still holds the state for more than 0.5.
        if (enemy->GetStateTimer() > 0.5f && wait_timer < 0) ResumeDefault();
        break;
    default: break;
    }
}

void EnemyVision::UpdateAlone(float dt) {
    detect_timer += dt;
    VisionTarget* t = FirstSeen();
    if (t && detect_timer > detect_time) {
        onSeeTarget.invoke(t, GetSeenDistance(t->gameObject()));
        vision_timer = 0;
    }
}

void EnemyVision::UpdateAlert(float dt) {
    VisionTarget* t = FirstSeen();
    // A running balance since the last Alert: 0.6 s of sight followed by 0.3 s without leaves 0.3,
    // so with detect_time 1 another 0.7 s of sight is needed before the chase.
    vision_timer += t ? dt : -dt;
    // A target that reappears after a net loss of over half a second counts as a new glimpse.
    // Alert zeroes the balance, so the earlier loss does not delay the chase.
    if (t && vision_timer < -0.5f) {
        Alert(t);
        onSeeTarget.invoke(t, GetSeenDistance(t->gameObject()));
    }
    if (t) {
        enemy->SetAlertTarget(t->transform()->position());
        if (vision_timer > detect_time) {
            Chase(t);
            onDetectTarget.invoke(t, 2);
        }
        // Close sight or touch does not wait for detect_time; 0.2 s in the alert state is enough.
        if (enemy->GetStateTimer() > 0.2f && CanSeeVisionTargetNear(t)) {
            const int level = CanTouchObject(t->gameObject()) ? 0 : 1;
            Chase(t);
            onDetectTarget.invoke(t, level);
        }
    }
    // A chase begun in this frame is not undone by the alert's own ending.
    if (enemy->GetState() != EnemyState::Alert) return;
    if (enemy->HasReachedTarget() || enemy->GetStateTimer() > alerted_time) ResumeDefault();
    // Also reached after ResumeDefault, which zeroes wait_timer, so a watcher ending its search
    // can still join a chase in the same frame.
    if (group_detect) DetectOtherEnemies();
}

void EnemyVision::UpdateChase(float dt) {
    const bool seen = CanSeeVisionTarget(seen_character.get());
    // Here the timer measures lost sight, and seeing the target pays it back. After 4 s lost and 3
    // s seen it stands at 1, leaving 9 s of a follow_time of 10. The floor at 0 keeps long sight
    // from building up credit. A null seen_character gives seen = false, so the line below never
    // dereferences it.
    vision_timer = std::max(0.0f, vision_timer + (seen ? -dt : dt));
    if (enemy->GetStateTimer() > 0.5f)
        enemy->SetFollowTarget(seen ? seen_character->gameObject() : nullptr);
    if (vision_timer > follow_time) ResumeDefault();
    // Giving up above already sent the watcher back to its patrol.
    if (enemy->GetState() == EnemyState::Chase && ((!seen && enemy->HasReachedTarget()) || !seen_character))
        enemy->ChangeState(EnemyState::Confused);
    DetectTouchTarget();
}

void EnemyVision::UpdateConfused() {
    if (VisionTarget* t = FirstSeen()) {
        const int level = GetSeenDistance(t->gameObject());
        // UpdateChase enters Confused without clearing seen_character, so the lost target is
        // recognised and chased again at once. After ResumeDefault the field is null and every
        // sighting starts with an alert.
        if (t == seen_character.get()) {
            Chase(t);
            onDetectTarget.invoke(t, level);
        } else {
            Alert(t);
            onSeeTarget.invoke(t, level);
        }
    }
    // The state is asked again because Chase or Alert above may just have changed it. With
    // dont_return the search has no time limit.
    if (!dont_return && enemy->GetState() == EnemyState::Confused && enemy->GetStateTimer() > alerted_time)
        ResumeDefault();
    if (group_detect) DetectOtherEnemies();
}

void EnemyVision::DetectVisionTarget() {
    if (wait_timer > 0) return;
    // Indexing against the current size stays in bounds if an event listener changes the list. The
    // loop does not stop at the first sighting: with several targets in view, the last in the list
    // gives the final alert position.
    for (size_t i = 0; i < VisionTarget::target_list.size(); ++i) {
        VisionTarget* t = VisionTarget::target_list[i].get();
        if (!t || t == seen_character.get() || !CanSeeVisionTarget(t)) continue;
        Alert(t);
        onSeeTarget.invoke(t, GetSeenDistance(t->gameObject()));
    }
}

void EnemyVision::DetectOtherEnemies() {
    if (wait_timer > 0) return;
    for (size_t i = 0; i < Enemy::enemy_list.size(); ++i) {
        Enemy* other = Enemy::enemy_list[i].get();
        if (!other || other == enemy.get() || other->GetState() != EnemyState::Chase || !other->follow_target)
            continue;
        // The other watcher must be in this one's own sight; its target need not be. Once this one
        // chases too, a third watcher can join through it.
        if (!CanSeeObject(other->gameObject(), vision_range, vision_angle)) continue;
        auto* target = other->follow_target->getComponent<VisionTarget>();
        if (!target) continue;
        Chase(target);
        onDetectTarget.invoke(target, 3);
        return;  // now chasing: one watcher to join is enough
    }
}

void EnemyVision::DetectTouchTarget() {
    if (wait_timer > 0) return;
    for (size_t i = 0; i < VisionTarget::target_list.size(); ++i) {
        VisionTarget* t = VisionTarget::target_list[i].get();
        // Raised again each frame while the contact lasts, and for any listed target in reach, not
        // just the chased one.
        if (t && CanTouchObject(t->gameObject())) onTouchTarget.invoke(t);
    }
}

VisionTarget* EnemyVision::FirstSeen() const {
    for (const Ref<VisionTarget>& t : VisionTarget::target_list)
        if (t && CanSeeVisionTarget(t.get())) return t.get();
    return nullptr;
}

// ---- Commands -----------------------------------------------------------------

void EnemyVision::Alert(VisionTarget* target) {
    // Only the position at this moment is passed on; seen_character stays as it was.
    if (target) Alert(target->transform()->position());
}

// Does not look at wait_timer, so a noise gets through even while detection is held off.
void EnemyVision::Alert(vec3 pos) {
    if (enemy) enemy->Alert(pos);
    vision_timer = 0;
    onAlert.invoke(pos);
}

void EnemyVision::Chase(VisionTarget* target) {
    seen_character = target;
    vision_timer = 0;
    if (enemy) enemy->Follow(target ? target->gameObject() : nullptr);
}

void EnemyVision::ResumeDefault() {
    seen_character = nullptr;
    // Lifts any detection pause, so the watcher can notice targets again at once.
    wait_timer = 0;
    if (enemy) enemy->ChangeState(dont_return ? EnemyState::Confused : EnemyState::Patrol);
}

void EnemyVision::WaitFor(float time) {
    wait_timer = time;
    if (!enemy) return;
    enemy->ChangeState(EnemyState::Wait);
    enemy->StopMove();
}

void EnemyVision::Stop() {
    // Must come before WaitFor: it zeroes wait_timer and sets another state, which would cancel
    // the wait.
    ResumeDefault();
    WaitFor(2);
}

// ---- Sight ----------------------------------------------------------------------

bool EnemyVision::CanSeeVisionTarget(VisionTarget* target) const {
    if (!target || !target->CanBeSeen()) return false;
    // The second test lets a touched target count as seen even when the sight ray is blocked.
    return CanSeeObject(target->gameObject(), vision_range, vision_angle) || CanTouchObject(target->gameObject());
}

bool EnemyVision::CanSeeVisionTargetNear(VisionTarget* target) const {
    if (!target || !target->CanBeSeen()) return false;
    return CanSeeObject(target->gameObject(), vision_near_range, vision_angle) ||
           CanTouchObject(target->gameObject());
}

bool EnemyVision::CanSeeObject(GameObject* obj, float range, float angle) const {
    if (!obj || !obj->activeSelf()) return false;
    const vec3 e = GetEye();
    const vec3 d = obj->transform().position() - e;
    const float distance = glm::length(d);
    // The angle is measured from the forward axis, hence the half: a vision_angle of 30 allows 15
    // degrees to each side. At almost zero distance d has no usable direction, so the angle test
    // is skipped, and the return below avoids dividing by that distance.
    const bool inCone = distance < range && d.y < vision_height_above && d.y > -vision_height_below &&
                        (distance < 1e-6f || angleBetween(transform()->forward(), d) < angle / 2);
    if (!inCone && !CanTouchObject(obj)) return false;
    if (distance < 1e-6f) return true;
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    if (!world) return true;
    auto hit = world->raycast(e, d / distance, range, vision_mask, QueryTriggers::Ignore);
    // Nothing hit means a clear view. Otherwise the first hit must belong to obj's hierarchy, so
    // colliders on its child objects count as the target.
    if (!hit || !hit->gameObject) return true;
    return hit->gameObject->transform().isChildOf(&obj->transform());
}

bool EnemyVision::CanTouchObject(GameObject* obj) const {
    return obj && glm::distance(obj->transform().position(), transform()->position()) < touch_range;
}

// Grades a target already known to be seen, since 2 is also the answer when no test passes. With
// the default ranges, a target in clear view gives 0 at 0.8 units, 1 at 4 and 2 at 8.
int EnemyVision::GetSeenDistance(GameObject* obj) const {
    if (CanTouchObject(obj)) return 0;
    if (CanSeeObject(obj, vision_near_range, vision_angle)) return 1;
    return 2;
}

vec3 EnemyVision::GetEye() const { return eye ? eye->position() : transform()->position(); }

// ---- The list of vision components -------------------------------------------------

EnemyVision* EnemyVision::GetNearest(vec3 pos, float range) {
    EnemyVision* nearest = nullptr;
    float best = range;
    for (const Ref<EnemyVision>& v : enemy_list) {
        if (!v) continue;
        const float d = glm::distance(v->transform()->position(), pos);
        // Shrinking best as it goes keeps range as the outer limit; on a tie the earlier entry
        // wins.
        if (d < best) {
            best = d;
            nearest = v.get();
        }
    }
    return nearest;
}

std::vector<EnemyVision*> EnemyVision::GetAllInRange(vec3 pos, float range) {
    std::vector<EnemyVision*> found;
    // The result is a snapshot of raw pointers, to be used at once and not stored.
    for (const Ref<EnemyVision>& v : enemy_list)
        if (v && glm::distance(v->transform()->position(), pos) < range) found.push_back(v.get());
    return found;
}

std::vector<EnemyVision*> EnemyVision::GetAll() {
    std::vector<EnemyVision*> all;
    for (const Ref<EnemyVision>& v : enemy_list)
        if (v) all.push_back(v.get());
    return all;
}
